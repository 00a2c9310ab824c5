#pragma once
// main() for the QtTest programs of the Qt layer: the program's own
// QApplication (with its exception guard and open-document event), fixed
// fonts and DPI so that sizes do not depend on the machine. Each program
// runs with runtime, configuration, data and cache folders of its own, made
// before the application and removed after it (support/own_user_folders.h).

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "app/application.h"
#include "support/own_user_folders.h"

#define QD_APP_TEST_MAIN(TestObject)                                     \
  int main(int argc, char* argv[]) {                                     \
    qd::test::OwnUserFolders ownFolders;                                 \
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);               \
    qd::Application app(argc, argv);                                     \
    TestObject testObject;                                               \
    QTEST_SET_MAIN_SOURCE_PATH                                           \
    return QTest::qExec(&testObject, argc, argv);                        \
  }

// As QTEST_MAIN (Application QApplication) or QTEST_GUILESS_MAIN
// (QCoreApplication) make it, for a test of a part that needs no more than
// Qt's own application object.
#define QD_QT_TEST_MAIN(TestObject, Application)                         \
  int main(int argc, char* argv[]) {                                     \
    qd::test::OwnUserFolders ownFolders;                                 \
    Application app(argc, argv);                                         \
    app.setAttribute(Qt::AA_Use96Dpi, true);                             \
    TestObject testObject;                                               \
    QTEST_SET_MAIN_SOURCE_PATH                                           \
    return QTest::qExec(&testObject, argc, argv);                        \
  }
