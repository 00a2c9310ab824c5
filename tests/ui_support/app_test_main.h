#pragma once
// main() for the QtTest programs of the Qt layer: the program's own
// QApplication (with its exception guard and open-document event), fixed
// fonts and DPI so that sizes do not depend on the machine.

#include <QTest>

#include "app/application.h"

#define QD_APP_TEST_MAIN(TestObject)                                     \
  int main(int argc, char* argv[]) {                                     \
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);               \
    qd::Application app(argc, argv);                                     \
    TestObject testObject;                                               \
    QTEST_SET_MAIN_SOURCE_PATH                                           \
    return QTest::qExec(&testObject, argc, argv);                        \
  }
