// Save names: the extension a name typed without one gets, the question
// about replacing a file, asked about the name that is written, and the Qt
// save dialog and message boxes that the program shows when no test stands
// in for them.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui_platform/seam.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

namespace {

// A key pressed on a dialog as a user presses it: where the keyboard focus
// is inside it (Enter there may press another button than the default).
void PressWhereFocused(QWidget& dialog, Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr && dialog.isAncestorOf(focus) ? focus : &dialog, key);
}

}  // namespace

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
  // The real questions, answered by a key pressed where the keyboard focus
  // is, as a user would: Enter keeps a file that would be replaced, while a
  // caution such as Revert's keeps Yes as its default; Escape cancels both.
  void enterOnTheReplaceQuestionKeepsTheFile_data() {
    QTest::addColumn<bool>("replace");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::newRow("replace, Enter") << true << int(Qt::Key_Return) << false;
    QTest::newRow("replace, keypad Enter") << true << int(Qt::Key_Enter) << false;
    QTest::newRow("replace, Escape") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("caution, Enter") << false << int(Qt::Key_Return) << true;
    QTest::newRow("caution, Escape") << false << int(Qt::Key_Escape) << false;
  }

  void enterOnTheReplaceQuestionKeepsTheFile() {
    QFETCH(bool, replace);
    QFETCH(int, key);
    QFETCH(bool, answer);
    int defaultButton = QMessageBox::NoButton;
    bool pressed = false;
    QTimer presser;
    presser.setInterval(10);
    connect(&presser, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || pressed) return;
      pressed = true;
      defaultButton = box->standardButton(box->defaultButton());
      PressWhereFocused(*box, Qt::Key(key));
    });
    presser.start();
    const QString message = QStringLiteral("A file named \"lesson.qndl\" already exists in \"/tmp\".");
    const QString explanation = QStringLiteral("Do you want to replace it?");
    const bool got = replace ? qd::Seam().ConfirmReplace(message, explanation)
                             : qd::Seam().ConfirmCaution(message, explanation);
    presser.stop();
    QVERIFY(pressed);
    QCOMPARE(got, answer);
    QCOMPARE(defaultButton, int(replace ? QMessageBox::Cancel : QMessageBox::Yes));
  }

  // Save, type the name of a file that exists, then Enter twice: the second
  // Enter lands on the replace question, which goes back to the save dialog
  // at that name; cancelling it there writes nothing.
  void saveTypedThenEnterTwiceKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString lesson = dir.filePath(QStringLiteral("lesson.qndl"));
    const QByteArray old = "the lesson of last week";
    QVERIFY(qd::test::WriteFile(lesson, old));
    qd::SetDocumentFolder(dir.path());
    int phase = 0;  // 0: first save dialog, 1: the question, 2: the dialog again
    QString asked;
    QString nameAgain;
    QTimer user;
    user.setInterval(10);
    QElapsedTimer waited;
    waited.start();
    connect(&user, &QTimer::timeout, [&] {
      QWidget* front = QApplication::activeModalWidget();
      if (waited.elapsed() > 20000) {
        // Something unexpected is in front: close it so the test ends.
        user.stop();
        if (auto* d = qobject_cast<QDialog*>(front)) d->reject();
        return;
      }
      if (auto* dialog = qobject_cast<QFileDialog*>(front); dialog && phase == 0) {
        phase = 1;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("lesson"));
        QTest::keyClick(name, Qt::Key_Return);
      } else if (auto* box = qobject_cast<QMessageBox*>(front); box && phase == 1) {
        phase = 2;
        asked = box->text();
        PressWhereFocused(*box, Qt::Key_Return);
      } else if (auto* again = qobject_cast<QFileDialog*>(front); again && phase == 2) {
        phase = 3;
        nameAgain = again->selectedFiles().value(0);
        again->reject();
      }
    });
    user.start();
    const QString chosen = qd::AskSaveFilePath(QStringLiteral("Quendalor/binary (*.qndl)"),
                                               QStringLiteral("Untitled.qndl"), QStringLiteral(".qndl"));
    user.stop();
    qd::SetDocumentFolder(QString());
    QCOMPARE(phase, 3);
    QVERIFY2(asked.startsWith(QStringLiteral("A file named \"lesson.qndl\" already exists")), qPrintable(asked));
    QCOMPARE(QFileInfo(nameAgain).fileName(), QStringLiteral("lesson.qndl"));
    QCOMPARE(chosen, QString());
    QFile file(lesson);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
  }
};

QD_QT_TEST_MAIN(SaveNameTest, QApplication)
#include "save_name_test.moc"
