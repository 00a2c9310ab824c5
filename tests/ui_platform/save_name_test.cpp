// Save names: the extension a name typed without one gets, the question
// about replacing a file, asked about the name that is written, and the Qt
// save dialog that the program shows when no test stands in for it.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui_platform/seam.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

class SaveNameTest : public QObject {
  Q_OBJECT

 private slots:
  void extensionAppendedOnlyToABareName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");
    QTest::newRow("bare") << "/home/u/lesson" << "/home/u/lesson.qndl";
    QTest::newRow("its own") << "/home/u/lesson.qndl" << "/home/u/lesson.qndl";
    QTest::newRow("another") << "/home/u/lesson.v2" << "/home/u/lesson.v2";
    QTest::newRow("a point in the folder only") << "/home/u/v1.0/lesson" << "/home/u/v1.0/lesson.qndl";
    QTest::newRow("hidden file") << "/home/u/.lesson" << "/home/u/.lesson";
    QTest::newRow("relative") << "lesson" << "lesson.qndl";
    QTest::newRow("nothing chosen") << "" << "";
  }

  void extensionAppendedOnlyToABareName() {
    QFETCH(QString, path);
    QFETCH(QString, result);
    QCOMPARE(qd::WithDefaultExtension(path, QStringLiteral(".qndl")), result);
  }

  // Cancel writes nothing; a folder of the final name is no file to replace
  // (the write then says why it fails), so nothing is asked about it.
  void cancelAndFolders() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plot.svg")));
    qd::test::FakeSeam seam;
    qd::ScopedSeam scoped(seam);
    const QString filter = QStringLiteral("image/svg (*.svg)");
    QCOMPARE(qd::AskSaveFilePath(filter, QStringLiteral("myPlot.svg"), QStringLiteral(".svg")), QString());
    seam.saveAnswers << dir.filePath(QStringLiteral("plot"));
    QCOMPARE(qd::AskSaveFilePath(filter, QStringLiteral("myPlot.svg"), QStringLiteral(".svg")),
             dir.filePath(QStringLiteral("plot.svg")));
    QVERIFY(seam.confirmations.isEmpty());
    QCOMPARE(seam.saveRequests.size(), 2);
    QCOMPARE(seam.saveRequests[0].extension, QStringLiteral(".svg"));
  }

  // The program's own save dialog, typed into as a user would: it appends
  // the type's extension and leaves the question about replacing the file to
  // the program, which asks it about the name it writes.
  void qtSaveDialogAppendsTheExtensionAndAsksNothing() {
    QTemporaryDir dir;
    QVERIFY(qd::test::WriteFile(dir.filePath(QStringLiteral("lesson.qndl")), "x"));
    qd::SetDocumentFolder(dir.path());
    QString suffix;
    bool typed = false;
    bool otherInFront = false;  // or no dialog at all
    QTimer typist;
    typist.setInterval(10);
    QElapsedTimer waited;
    waited.start();
    connect(&typist, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        if (!QApplication::activeModalWidget() && waited.elapsed() < 5000) return;
        // Anything else in front (a question of the dialog's own) is wrong.
        otherInFront = true;
        typist.stop();
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(widget); d && d->isVisible()) d->reject();
        return;
      }
      if (typed) return;  // the dialog is closing
      typed = true;
      suffix = dialog->defaultSuffix();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      name->setText(QStringLiteral("lesson"));
      // Pressed from its own event, so that this timer still runs should the
      // dialog bring up a question of its own.
      QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    });
    typist.start();
    const QString chosen = qd::Seam().SaveFileName(QStringLiteral("Quendalor/binary (*.qndl)"),
                                                   QStringLiteral("Untitled.qndl"), QStringLiteral(".qndl"));
    typist.stop();
    qd::SetDocumentFolder(QString());
    QVERIFY(!otherInFront);
    QCOMPARE(suffix, QStringLiteral("qndl"));
    QCOMPARE(QFileInfo(chosen).absoluteFilePath(),
             QFileInfo(dir.filePath(QStringLiteral("lesson.qndl"))).absoluteFilePath());
  }
};

QD_QT_TEST_MAIN(SaveNameTest, QApplication)
#include "save_name_test.moc"
