// File, Edit and Help: the name Save Model proposes, saving and opening again,
// failed saves that keep the previous file, foreign and damaged files that
// change nothing, importing outlines, copying the plot to the clipboard from
// any tab, and finding the manual beside the program.

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

#include "app/app.h"
#include "app/file_commands.h"
#include "app/menu_bar.h"
#include "main_window/canvas.h"
#include "display/plot_builder.h"
#include "main_window/window1.h"
#include "model/fossil_import.h"
#include "model/shear_steps.h"
#include "support/not_root.h"
#include "support/state_compare.h"
#include "support/write_access.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/skip.h"

namespace {

using qd::test::WriteFile;

// Path of the reference model file, fixed once at static initialization before any test runs;
// tests open it directly, copy it into the temporary folder, or cut its bytes to make damaged
// files.
const QString kGolden = qd::test::GoldenModelPath();

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to an empty one; failedSaveKeepsTitleFlagAndPreviousFile checks that its file is not empty
// first.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two square outlines around the same middle, so that the middle of the
// canvas lies inside both after the import.
const QByteArray kOutlines =
    "0\t0\n100\t0\n100\t100\n0\t100\n"
    "\n"
    "40\t40\n60\t40\n60\t60\n40\t60\n";

// Counts pixels whose colour is not pure white. The mask drops the alpha byte, so 0xFFFFFFFF gives
// 0xFFFFFF and is not counted, while 0xFFFF0000 gives 0xFF0000 and is counted.
int NonWhitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++count;
  return count;
}

}  // namespace

// Each test gets a fresh fixture whose seam stands in for the dialogs: it replays queued answers
// (saveAnswers, openAnswers, confirmAnswer, openUrlAnswer) and records requests, confirmations,
// messages and opened URLs. A dialog with no queued answer comes back cancelled, as
// openCancelledChangesNothing shows.
class FileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before every test function, so each test starts with a new app and an empty
  // temporary folder; the QVERIFY fails the test at once if the folder could not be made.
  void init() {
    f_ = std::make_unique<qd::test::AppFolderFixture>();
    QVERIFY(f_->folder.isValid());
  }

  // Dropping the fixture after each test ends the app, and the temporary folder that Dir() returns
  // goes with it.
  void cleanup() { f_.reset(); }

  // --- Save Model --------------------------------------------------------------

  void proposedName_data() {
    // Each row is a title and the name Save Model proposes for it. A title that already ends in
    // the extension, in any letter case, is kept; otherwise ".qndl" is appended.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("design title") << "Untitled" << "Untitled.qndl";
    QTest::newRow("extension kept") << "model.qndl" << "model.qndl";
    // The end is compared without regard to case, so "a.QNDL" does not get a second extension.
    QTest::newRow("capitals kept") << "a.QNDL" << "a.QNDL";
    QTest::newRow("mixed case kept") << "b.QnDl" << "b.QnDl";
    // Without the dot the four letters are not the extension, so "qndl" becomes "qndl.qndl".
    QTest::newRow("four letters") << "qndl" << "qndl.qndl";
    QTest::newRow("extension alone") << ".qndl" << ".qndl";
    // Only the end of the title counts: "a.qndl.txt" ends in ".txt", so ".qndl" is added after it.
    QTest::newRow("extension inside") << "a.qndl.txt" << "a.qndl.txt.qndl";
    QTest::newRow("nearly") << "a.qnd" << "a.qnd.qndl";
    QTest::newRow("empty") << "" << ".qndl";
  }

  void proposedName() {
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    // The free function is called directly, with no app or dialog involved.
    QCOMPARE(qd::ProposedModelFileName(title), proposed);
  }

  void saveProposesTheTitleAndCancelChangesNothing() {
    qd::Window1& window = f_->Window();
    // No save answer is queued, so the dialog comes back cancelled and the command reports false.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(false));
    QCOMPARE(f_->seam->saveRequests.size(), 1);
    // The request records what the dialog was given: the filter, the name proposed from the
    // "Untitled" title, and the extension a bare name receives.
    QCOMPARE(f_->seam->saveRequests[0].nameFilter, QStringLiteral("Quendalor/binary (*.qndl)"));
    QCOMPARE(f_->seam->saveRequests[0].proposedName, QStringLiteral("Untitled.qndl"));
    QCOMPARE(f_->seam->saveRequests[0].extension, QStringLiteral(".qndl"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled"));
    // Cancelling wrote nothing into the folder.
    QVERIFY(QDir(Dir().path()).isEmpty());
  }

  // Every save writes the name typed, with its type's extension when the
  // name has none; the model's title is the name written, which the next
  // save proposes.
  void savesAppendTheirTypesExtension_data() {
    // Columns are the menu item, the name typed in the dialog, the single file expected in the
    // folder, and what the next Save Model proposes. The plot rows leave that last column empty
    // because the test returns before using it.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("proposedNext");  // by the next Save Model
    QTest::newRow("model, bare") << "FileSaveModel" << "lesson" << "lesson.qndl" << "lesson.qndl";
    QTest::newRow("model, own extension") << "FileSaveModel" << "lesson.QNDL" << "lesson.QNDL" << "lesson.QNDL";
    // "lesson.v2" already has an extension, so it is written as typed. That extension is not the
    // model's, so the next save proposes "lesson.v2.qndl", following the same rule as
    // proposedName.
    QTest::newRow("model, other extension") << "FileSaveModel" << "lesson.v2" << "lesson.v2" << "lesson.v2.qndl";
    QTest::newRow("SVG, bare") << "SavePlotSVG" << "plot" << "plot.svg" << "";
    QTest::newRow("SVG, own extension") << "SavePlotSVG" << "plot.svg" << "plot.svg" << "";
    QTest::newRow("PDF, bare") << "SavePlotPDF" << "plot" << "plot.pdf" << "";
    QTest::newRow("PDF, other extension") << "SavePlotPDF" << "plot.draft" << "plot.draft" << "";
  }

  void savesAppendTheirTypesExtension() {
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, proposedNext);
    // The seam answers the next save dialog with this full path.
    f_->seam->saveAnswers << Dir().filePath(typed);
    f_->app->Dispatch(item);
    // Exactly one file is in the folder, so the extension was appended to the typed name and no
    // second file was written.
    QCOMPARE(QDir(Dir().path()).entryList(QDir::Files), QStringList{written});
    // The save dialog was given the extension appended here.
    if (written != typed) QCOMPARE(typed + f_->seam->saveRequests[0].extension, written);
    // A size above zero shows that content was written, and not just an empty file created.
    QVERIFY(QFileInfo(Dir().filePath(written)).size() > 0);
    QVERIFY(f_->seam->confirmations.isEmpty());
    QVERIFY(f_->seam->messages.isEmpty());
    // The plot saves stop here; only a model save renames the window.
    if (item != QLatin1String("FileSaveModel")) return;
    QCOMPARE(f_->Window().windowTitle(), written);
    // No answer is queued this time, so the second save is cancelled and only the name it proposed
    // is checked.
    f_->app->Dispatch(item);
    QCOMPARE(f_->seam->saveRequests.back().proposedName, proposedNext);
  }

  // The question whether to replace a file is about the file the save will
  // write; No goes back to the save dialog, at that name.
  void replacingIsAskedAboutTheNameWritten() {
    // Two old files: "lesson.qndl", which the save would write, and the bare "lesson" that is
    // typed. Having both lets the test tell which file the question names.
    const QByteArray old = "the lesson of last week";
    QVERIFY(WriteFile(Dir().filePath(QStringLiteral("lesson.qndl")), old));
    QVERIFY(WriteFile(Dir().filePath(QStringLiteral("lesson")), old));
    // Answer No to the question whether to replace the file.
    f_->seam->confirmAnswer = false;
    f_->seam->saveAnswers << Dir().filePath(QStringLiteral("lesson"));
    // The answer "lesson" becomes "lesson.qndl", which exists, so the question is asked and
    // refused. The dialog then opens again with no answer queued, is cancelled, and the command
    // reports false.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(false));
    // The question names the file with its appended extension and the absolute folder path in
    // native separators.
    QCOMPARE(f_->seam->confirmations,
             QStringList{QStringLiteral("A file named \"lesson.qndl\" already exists in \"%1\".\n"
                                        "Do you want to replace it?")
                             .arg(QDir::toNativeSeparators(QFileInfo(Dir().path()).absoluteFilePath()))});
    // Two dialog requests: the first one, and the one reopened after No.
    QCOMPARE(f_->seam->saveRequests.size(), 2);
    // The reopened dialog proposes the full path with the extension, and not the bare name typed
    // the first time.
    QCOMPARE(f_->seam->saveRequests[1].proposedName, Dir().filePath(QStringLiteral("lesson.qndl")));
    // Neither file was touched by the refused save.
    QCOMPARE(ReadAll(Dir().filePath(QStringLiteral("lesson.qndl"))), old);
    QCOMPARE(ReadAll(Dir().filePath(QStringLiteral("lesson"))), old);

    // With Yes, a second question is asked and only "lesson.qndl" is replaced, while the bare
    // "lesson" keeps its old bytes.
    f_->seam->confirmAnswer = true;
    f_->seam->saveAnswers << Dir().filePath(QStringLiteral("lesson"));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    QCOMPARE(f_->seam->confirmations.size(), 2);
    QVERIFY(ReadAll(Dir().filePath(QStringLiteral("lesson.qndl"))) != old);
    QCOMPARE(ReadAll(Dir().filePath(QStringLiteral("lesson"))), old);
  }

  void saveThenOpenBringsBackTheModelAndTheTitle() {
    // A model with lines, outlines and steps, one more step taken here, and
    // a mark switched.
    QVERIFY(f_->OpenFile(kGolden));
    qd::ModelState& m = f_->Model();
    // ey = 1/1.2 − 1 ≈ 0.8333 − 1 = −0.1667; these values and the extra step make the saved state
    // differ from the reference file.
    m.ex = 0.2;
    m.ey = 1.0 / 1.2 - 1.0;
    m.nstep += 1;
    // nstep was raised by one first, and PureT is then run with the app's observer; this is the
    // extra step the comment above describes.
    qd::PureT(m, f_->app->Observer());
    m.pureShear = true;
    // Switches the mark that is later compared with the restored menu check.
    f_->app->Dispatch(QStringLiteral("PlotLNFE"));
    qd::Window1& window = f_->Window();
    // Qt warns when setWindowModified is used on a title without a "[*]" placeholder; declaring
    // the warning as expected keeps it from counting against the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("placeholder")));
    window.setWindowModified(true);

    // A name with a space, to show that the title becomes the file name unchanged.
    const QString path = Dir().filePath(QStringLiteral("Saved Model.qndl"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    QCOMPARE(window.windowTitle(), QStringLiteral("Saved Model.qndl"));
    // A successful save clears the modified flag.
    QVERIFY(!window.isWindowModified());
    QVERIFY(f_->seam->messages.isEmpty());

    // The state, log text and canvas size are taken before the restart so the reopened window can
    // be compared with them.
    const qd::ModelState saved = m;
    const QString log = window.TextArea1->toPlainText();
    const QSize canvas = window.Canvas1->size();

    // A fresh app, so anything that matches after the open can only have come from the file.
    f_->Restart();
    f_->seam->openAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileOpen")), std::optional<bool>(true));
    // Open uses the same filter that Save used.
    QCOMPARE(f_->seam->openRequests.back().nameFilter, QStringLiteral("Quendalor/binary (*.qndl)"));
    QVERIFY(f_->seam->messages.isEmpty());
    qd::Window1& reopened = f_->Window();
    QCOMPARE(reopened.windowTitle(), QStringLiteral("Saved Model.qndl"));
    QVERIFY(!reopened.isWindowModified());
    // An empty string means FirstDifference found no field that differs.
    QCOMPARE(qd::test::FirstDifference(f_->Model(), saved), std::string());
    QCOMPARE(reopened.TextArea1->toPlainText(), log);
    QCOMPARE(reopened.Canvas1->size(), canvas);
    // The menu check is restored from the marks stored in the file.
    QVERIFY(f_->app->Menus().Item(QStringLiteral("PlotLNFE"))->isChecked() ==
            saved.marks[qd::MenuMark::PlotLNFE]);
    // The table has one row per step plus one more.
    QCOMPARE(reopened.TableRowCount(), static_cast<int>(saved.nstep) + 1);
  }

  void failedSaveKeepsTitleFlagAndPreviousFile() {
    // The previous model file itself stands where the new file's folder
    // should be: no user, root included, can create a file inside it.
    const QString previous = Dir().filePath(QStringLiteral("first.qndl"));
    // Writes "first.qndl" through the normal save, which also sets the title to that name.
    QVERIFY(Save(previous));
    const QByteArray before = ReadAll(previous);
    QVERIFY(!before.isEmpty());
    qd::Window1& window = f_->Window();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("placeholder")));
    window.setWindowModified(true);
    // Changed so that a file written anyway would differ from the one kept in before.
    f_->Model().ex = 0.5;  // what would be written differs

    // The folder part of this path is a regular file, so creating "again.qndl" inside it fails for
    // every user.
    f_->seam->saveAnswers << previous + QStringLiteral("/again.qndl");
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages.size(), 1);
    // The message names the file by its name alone and adds the cause after the colon.
    QVERIFY2(f_->seam->messages[0].contains(QStringLiteral("\"again.qndl\" could not be saved: ")),
             qPrintable(f_->seam->messages[0]));
    // A failed save keeps the title and the modified flag of the last good save.
    QCOMPARE(window.windowTitle(), QStringLiteral("first.qndl"));
    QVERIFY(window.isWindowModified());
    QCOMPARE(ReadAll(previous), before);
    // Only the first file is in the folder: no partial or temporary file is left beside it.
    QCOMPARE(QDir(Dir().path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("first.qndl")});
  }

  // A file the user may write in a folder the user may not write cannot be
  // replaced: every save names the folder, which is the cause, and leaves
  // the file byte for byte with nothing beside it. Tried as a user who is
  // not root, since root writes into any folder whatever its permissions.
  void everySaveNamesAFolderItMayNotWriteIn_data() {
    // The result column is what Dispatch returns here: false for the model save and true for the
    // two plot saves, even though all three fail.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");  // what the command returns
    QTest::newRow("model file") << "FileSaveModel" << "first.qndl" << false;
    QTest::newRow("SVG") << "SavePlotSVG" << "kept.svg" << true;
    QTest::newRow("PDF") << "SavePlotPDF" << "kept.pdf" << true;
  }

  void everySaveNamesAFolderItMayNotWriteIn() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, result);
    // Read and search for everyone, with no write bits.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther;
    // The test folder keeps owner write so that "locked" can be created now and removed at
    // cleanup.
    QVERIFY(QFile::setPermissions(Dir().path(), readable | QFile::WriteOwner));
    QVERIFY(QDir(Dir().path()).mkdir(QStringLiteral("locked")));
    const QString folder = Dir().filePath(QStringLiteral("locked"));
    const QString path = QDir(folder).filePath(name);
    QVERIFY(WriteFile(path, "previous"));
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                        QFile::ReadOther | QFile::WriteOther;
    // The file itself is writable by everyone, so the refusal can only come from the folder.
    QVERIFY(QFile::setPermissions(path, writable));
    // The folder loses all its write bits, so no new entry can be made in it.
    QVERIFY(QFile::setPermissions(folder, readable));
    qd::Window1& window = f_->Window();
    const QString title = window.windowTitle();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("placeholder")));
    window.setWindowModified(true);

    f_->seam->saveAnswers << path;
    std::optional<bool> handled;
    {
      // The dispatch runs inside this scope, as a user who is not root according to the comment
      // above; when that cannot be arranged the row is skipped with the reason from Why().
      qd::test::NotRoot user(folder.toStdString());
      if (!user.Acting()) QD_SKIP(user.Why().c_str());
      handled = f_->app->Dispatch(command);
    }
    // Owner write is given back to the folder so that its contents can be deleted when the
    // temporary folder is removed.
    QVERIFY(QFile::setPermissions(folder, readable | QFile::WriteOwner));

    QCOMPARE(handled, std::optional<bool>(result));
    // The message gives the file name, the folder path, and the system text for EACCES converted
    // from the local encoding.
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The file \"%1\" could not be saved: its folder \"%2\" cannot be "
                                        "written to (%3).")
                             .arg(name, folder, QString::fromLocal8Bit(std::strerror(EACCES)))});
    QCOMPARE(ReadAll(path), QByteArray("previous"));
    // The User bits describe the running user, so they are masked off; what remains must still be
    // the mode set above.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), writable);
    // Hidden entries are listed too, so a leftover hidden temporary file would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{name});
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.isWindowModified());
  }

  // Every save of a file for the user refuses a file the user may not write
  // (checked as its owner, since root may write any file), names it and
  // leaves it as it was; a writable one is replaced and keeps its mode.
  void everySaveRefusesAFileTheUserMayNotWrite_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("model file") << "FileSaveModel" << "kept.qndl";
    QTest::newRow("SVG") << "SavePlotSVG" << "kept.svg";
    QTest::newRow("PDF") << "SavePlotPDF" << "kept.pdf";
  }

  void everySaveRefusesAFileTheUserMayNotWrite() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    // Stays alive until the test ends, so both saves below run with it in effect.
    qd::test::OwnerWriteAccess asOwner;
    // The mode bits alone: the "User" ones say what the running user (root) may do.
    const auto mode = [](const QString& file) {
      // The mode bits without the ReadUser, WriteUser and ExeUser bits, which depend on who runs
      // the test.
      return QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    const QString path = Dir().filePath(name);
    QVERIFY(WriteFile(path, "previous"));
    // Read for owner, group and others, with no write bit at all.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, readOnly));
    const QString title = f_->Window().windowTitle();

    f_->seam->saveAnswers << path;
    // The return value is not checked; the message, bytes, mode and folder listing are.
    f_->app->Dispatch(command);
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The file \"%1\" could not be saved: "
                                        "you do not have permission to write to it.").arg(name)});
    QCOMPARE(ReadAll(path), QByteArray("previous"));
    QCOMPARE(mode(path), readOnly);
    // The name is the folder's only entry, so nothing was written beside the refused file.
    QCOMPARE(QDir(Dir().path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{name});
    QCOMPARE(f_->Window().windowTitle(), title);

    // Once the owner may write, the same save replaces the contents and leaves the mode as it was
    // set, not reset to a default.
    const QFile::Permissions writable = readOnly | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path, writable));
    // Cleared so that only this second save's messages are checked.
    f_->seam->messages.clear();
    f_->seam->saveAnswers << path;
    f_->app->Dispatch(command);
    QVERIFY(f_->seam->messages.isEmpty());
    QVERIFY(ReadAll(path) != QByteArray("previous"));
    QCOMPARE(mode(path), writable);
  }

  // --- Open --------------------------------------------------------------------

  void openCancelledChangesNothing() {
    const qd::ModelState before = f_->Model();
    // No open answer is queued, so the dialog comes back cancelled and nothing is read.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileOpen")), std::optional<bool>(false));
    QCOMPARE(f_->seam->openRequests.size(), 1);
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());
    // The title stays "Untitled", as before the cancelled open.
    QCOMPARE(f_->Window().windowTitle(), QStringLiteral("Untitled"));
  }

  void badFileChangesNeitherModelNorTitle_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // empty: any message naming the file
    const QByteArray golden = ReadAll(kGolden);
    // Plain text gets one exact message; the damaged rows only need a message that names the file.
    QTest::newRow("foreign") << QByteArray("Some notes\nthat are not a model\n")
                             << QStringLiteral("File is not a Quendalor 3 binary file.");
    QTest::newRow("empty") << QByteArray() << QString();
    // The first half of the reference file.
    QTest::newRow("truncated") << golden.left(golden.size() / 2) << QString();
    // Only the first 12 bytes of the reference file.
    QTest::newRow("cut in the magic") << golden.left(12) << QString();
  }

  void badFileChangesNeitherModelNorTitle() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // The window already shows a model file.
    const QString good = Dir().filePath(QStringLiteral("good.qndl"));
    QVERIFY(QFile::copy(kGolden, good));
    QVERIFY(f_->OpenFile(good));
    qd::Window1& window = f_->Window();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("placeholder")));
    // Set so the test can check that a refused open leaves the flag as it was.
    window.setWindowModified(true);
    const qd::ModelState before = f_->Model();
    const QString log = window.TextArea1->toPlainText();
    const QSize canvas = window.Canvas1->size();

    const QString bad = Dir().filePath(QStringLiteral("bad.qndl"));
    QVERIFY(WriteFile(bad, bytes));
    f_->seam->openAnswers << bad;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileOpen")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages.size(), 1);
    // With no exact message expected, the message must at least name "bad.qndl".
    if (message.isEmpty())
      QVERIFY2(f_->seam->messages[0].contains(QStringLiteral("bad.qndl")), qPrintable(f_->seam->messages[0]));
    else
      QCOMPARE(f_->seam->messages[0], message);
    // Model, title, flag, log and canvas size all stay as they were before the failed open.
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());
    QCOMPARE(window.windowTitle(), QStringLiteral("good.qndl"));
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.TextArea1->toPlainText(), log);
    QCOMPARE(window.Canvas1->size(), canvas);
  }

  void openAndImportStopARunningAnimation() {
    qd::Window1& window = f_->Window();
    // Each command is dispatched while the timer runs, with no answer queued so its dialog is
    // cancelled; the timer must have stopped all the same.
    for (const char* command : {"FileOpen", "FileImportTextFile"}) {
      window.Timer1->start();
      f_->app->Dispatch(QString::fromLatin1(command));  // cancelled
      QVERIFY2(!window.Timer1->isActive(), command);
    }
  }

  // --- Import Text File ---------------------------------------------------------

  void importFillsThePlotAndTheChooser() {
    const QString path = Dir().filePath(QStringLiteral("outlines.txt"));
    QVERIFY(WriteFile(path, kOutlines));
    qd::Window1& window = f_->Window();
    // Emptied so that the count checked below can only come from the import.
    window.PopupMenu1->clear();  // the import refills it
    f_->seam->openAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileImportTextFile")), std::optional<bool>(true));
    QVERIFY(f_->seam->messages.isEmpty());

    const QString filter = f_->seam->openRequests.back().nameFilter;
    // Only the start and the end of the filter are checked; the extensions between them are not.
    QVERIFY2(filter.startsWith(QStringLiteral("text/plain (*.asc *.ascii ")), qPrintable(filter));
    QVERIFY2(filter.endsWith(QStringLiteral(" *.txt);;All files (*)")), qPrintable(filter));

    const qd::ModelState& m = f_->Model();
    QVERIFY(m.FossilEntered);
    // The blank line in kOutlines separates two outlines, so two are counted.
    QCOMPARE(m.nFossil, 2);
    QVERIFY(m.marks[qd::MenuMark::PlotFossil]);
    QVERIFY(f_->app->Menus().Item(QStringLiteral("PlotFossil"))->isChecked());
    // The import leaves three chooser entries, with the first one named and selected.
    QCOMPARE(window.PopupMenu1->count(), 3);
    QCOMPARE(window.PopupMenu1->itemText(0), QStringLiteral("Triangle bisector 1"));
    QCOMPARE(window.PopupMenu1->currentIndex(), 0);
    QCOMPARE(window.Listbox1->model()->rowCount(), 1);

    // The outlines fill the middle of the plot.
    const QImage plot = qd::PlotImage(qd::GetMyPlot(m), window.Canvas1->size(), window.Canvas1->size());
    const QColor middle = plot.pixelColor(plot.width() / 2, plot.height() / 2);
    QVERIFY2(middle.red() > middle.green() + 50, qPrintable(middle.name()));
    QCOMPARE(plot.pixelColor(2, 2), QColor(Qt::white));
  }

  void refusedImportShowsItsMessageAndChangesNothing() {
    const QString path = Dir().filePath(QStringLiteral("words.txt"));
    // No tab, space or comma in the first line, so the reader cannot split it into fields and
    // refuses the file.
    QVERIFY(WriteFile(path, "nothing_to_split\n1\n"));
    const qd::ModelState before = f_->Model();
    f_->seam->openAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileImportTextFile")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("File either does not have enought fields or does not use tab, "
                                        "space, or comma as a field delimiter. Can't read this file")});
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());

    // Cancel: no message, nothing read.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileImportTextFile")), std::optional<bool>(false));
    QCOMPARE(f_->seam->messages.size(), 1);
  }

  void importOfABinaryFileIsRefusedAndNoBusyCursorStays() {
    // A model file picked for an import by mistake.
    QVERIFY(f_->OpenFile(kGolden));
    // No busy cursor is set before the save, after it, or after the refused import, so each path
    // removes the cursor it sets.
    QVERIFY(!QGuiApplication::overrideCursor());
    const QString model = Dir().filePath(QStringLiteral("model.qndl"));
    f_->seam->saveAnswers << model;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileSaveModel")), std::optional<bool>(true));
    QVERIFY(!QGuiApplication::overrideCursor());
    const qd::ModelState before = f_->Model();
    f_->seam->openAnswers << model;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FileImportTextFile")), std::optional<bool>(false));
    // The expected text is built from the string view's data and size.
    QCOMPARE(f_->seam->messages, QStringList{QString::fromLatin1(qd::kFossilBinaryMessage.data(),
                                                                  static_cast<int>(qd::kFossilBinaryMessage.size()))});
    QCOMPARE(qd::test::FirstDifference(f_->Model(), before), std::string());
    QVERIFY(!QGuiApplication::overrideCursor());
    // A damaged model file: refused, and the cursor is back as well.
    const QString damaged = Dir().filePath(QStringLiteral("damaged.qndl"));
    // The bytes are written with an explicit length of 22.
    QVERIFY(WriteFile(damaged, QByteArray("\x14Quendalor3binaryfile\x01", 22)));
    // A failed open must also leave no override cursor behind.
    QVERIFY(!f_->OpenFile(damaged));
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void messagesShowTextAsItIs() {
    // The Qt message box, not the fake: a file name is never read as markup.
    qd::InstallSeam(nullptr);
    // The box runs its own event loop, so a poll from inside it finds and
    // closes it; after 5 s without one the poll closes whatever dialog
    // blocks, and the check below fails instead of the test hanging.
    QString format;
    // Polls every 10 ms while the message box's own event loop runs.
    QTimer closer;
    closer.setInterval(10);
    QElapsedTimer waited;
    waited.start();
    connect(&closer, &QTimer::timeout, [&format, &closer, &waited] {
      // This stays null until the message box has been shown and become the active modal widget.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        // For up to 5000 ms the poll just waits for the box to appear.
        if (waited.elapsed() < 5000) return;
        closer.stop();
        // After the wait, every visible dialog is rejected so Message returns and the QCOMPARE
        // fails instead of the test hanging.
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) dialog->reject();
        return;
      }
      // Records whether the box was set to plain text.
      format = box->textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("other");
      closer.stop();
      // Accepting closes the box, which lets the Message call return.
      box->accept();
    });
    closer.start();
    // The "<b>" tags must be shown literally, which only a plain-text box does.
    qd::Seam().Message(QStringLiteral("The file \"<b>x</b>.txt\" could not be read."));
    QCOMPARE(format, QStringLiteral("plain"));
  }

  // --- Copy --------------------------------------------------------------------

  void copyPutsThePlotOnTheClipboard_data() {
    // Tab indexes: the copy must take the plot whichever tab is showing.
    QTest::addColumn<int>("tab");
    QTest::newRow("Plot tab") << 0;
    QTest::newRow("Mohrs Circle tab") << 1;
    QTest::newRow("Info tab") << 2;
  }

  void copyPutsThePlotOnTheClipboard() {
    QFETCH(int, tab);
    // A canvas that is not at its designed size (and fits the test screen of
    // 800 x 600), with outlines in its middle.
    qd::Window1& window = f_->Window();
    // 700 x 460 is not the designed size and fits the 800 x 600 test screen.
    window.FitPlotCanvasTo(700, 460);
    QCOMPARE(window.Canvas1->size(), QSize(700, 460));
    const QString path = Dir().filePath(QStringLiteral("outlines.txt"));
    QVERIFY(WriteFile(path, kOutlines));
    f_->seam->openAnswers << path;
    // The import must succeed before the copy; its result is dereferenced and must be true.
    QVERIFY(*f_->app->Dispatch(QStringLiteral("FileImportTextFile")));
    window.TabPanel1->setCurrentIndex(tab);
    window.activateWindow();
    // Copy acts only while this window is active, as copyDoesNothingWhileAnotherWindowIsActive
    // shows.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Cleared so that earlier clipboard content cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("EditCopy")), std::optional<bool>(true));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);

    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    // The SVG view box matches the canvas exactly.
    QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 700, 460));

    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), QSize(700, 460));
    QImage png;
    QVERIFY(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    QCOMPARE(png.size(), QSize(700, 460));
    QCOMPARE(png.pixelColor(0, 0), QColor(Qt::white));
    // (350, 230) is half of 700 x 460, inside both outlines.
    const QColor middle = png.pixelColor(350, 230);
    QVERIFY2(middle.red() > middle.green() + 50, qPrintable(middle.name()));

    // The vector picture draws the same plot.
    QImage drawn(700, 460, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      svg.render(&painter);
    }
    const QColor drawnMiddle = drawn.pixelColor(350, 230);
    QVERIFY2(drawnMiddle.red() > drawnMiddle.green() + 50, qPrintable(drawnMiddle.name()));
    QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::white));
    // More than 1000 non-white pixels shows that the rendered picture has real content.
    QVERIFY(NonWhitePixels(drawn) > 1000);
  }

  void copyMakesNoPictureLargerThanTheScreen() {
    // As a model file asking for a canvas of 32000 x 32000 does.
    qd::Window1& window = f_->Window();
    // A canvas this large is kept as asked, the way a model file could ask for it.
    window.RestorePlotCanvasSize(32000, 32000);
    QCOMPARE(window.Canvas1->size(), QSize(32000, 32000));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QSize screen = window.screen()->size();
    QGuiApplication::clipboard()->clear();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("EditCopy")), std::optional<bool>(true));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QVERIFY(!image.isNull());
    // The bitmap on the clipboard must fit within the screen even though the canvas does not.
    QVERIFY2(image.width() <= screen.width() && image.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
  }

  void copyTakesTheWholeOfACanvasLargerThanTheScreen() {
    // Outlines in the middle of a canvas that the window scrolls: a picture
    // cut to the screen would miss them.
    qd::Window1& window = f_->Window();
    const QSize screen = window.screen()->size();
    // Twice the screen in each direction, so the window has to scroll the canvas.
    const QSize canvas = screen * 2;
    window.RestorePlotCanvasSize(canvas.width(), canvas.height());
    QCOMPARE(window.Canvas1->size(), canvas);
    const QString path = Dir().filePath(QStringLiteral("outlines.txt"));
    QVERIFY(WriteFile(path, kOutlines));
    f_->seam->openAnswers << path;
    QVERIFY(*f_->app->Dispatch(QStringLiteral("FileImportTextFile")));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QGuiApplication::clipboard()->clear();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("EditCopy")), std::optional<bool>(true));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    // The vector picture keeps the full canvas size.
    QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(canvas)));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // The bitmap is the whole canvas scaled to half, for example a 1600 x 1200 canvas giving 800 x
    // 600, so the outlines in the middle still appear.
    QCOMPARE(image.size(), screen);  // the whole plot at half its size
    const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    QVERIFY2(middle.red() > middle.green() + 50, qPrintable(middle.name()));
  }

  void copyDoesNothingWhileAnotherWindowIsActive() {
    f_->Window();
    // A second top-level window takes the focus from the main window.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // The command still reports true, but the clipboard keeps its text and gets no SVG.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("EditCopy")), std::optional<bool>(true));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
  }

  // --- Help --------------------------------------------------------------------

  void helpOpensTheManualBesideTheProgram() {
    // The manual must be beside the program under this exact file name.
    const QString manual = qd::ManualPath();
    QCOMPARE(QFileInfo(manual).absolutePath(), QCoreApplication::applicationDirPath());
    QCOMPARE(QFileInfo(manual).fileName(), QStringLiteral("Quendalor3Manual.pdf"));
    // Moves any real manual aside for the test; ok is false when that was not possible.
    ManualAside aside(manual);
    QVERIFY(aside.ok);

    // Without it: the message, exactly, and where the program looked.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("HelpQuendalorHelp")), std::optional<bool>(true));
    // The exact message, ending with the full path the program looked at.
    QCOMPARE(f_->seam->messages, QStringList{QStringLiteral(
                                  "The \"Quendalor3Manual\" pdf file needs to be in the same directory as "
                                  "the Quendalor program to use Help!\n\nThe program looked for it here:\n") +
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/Quendalor3Manual.pdf")});
    // Nothing was handed to the desktop.
    QVERIFY(f_->seam->openedUrls.isEmpty());

    // A folder of that name is no manual either.
    QVERIFY(QDir().mkdir(manual));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("HelpQuendalorHelp")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 2);
    // The folder is removed so that a file can take its place.
    QVERIFY(QDir().rmdir(manual));

    // With it: handed to the desktop as a file address.
    QVERIFY(WriteFile(manual, "%PDF-1.3\n%%EOF\n"));
    f_->seam->messages.clear();
    QCOMPARE(f_->app->Dispatch(QStringLiteral("HelpQuendalorHelp")), std::optional<bool>(true));
    // The manual is handed over as a local file URL.
    QCOMPARE(f_->seam->openedUrls, QList<QUrl>{QUrl::fromLocalFile(manual)});
    QVERIFY(f_->seam->openedUrls[0].isLocalFile());
    QVERIFY(f_->seam->messages.isEmpty());

    // A desktop that cannot open it: the user is told.
    f_->seam->openUrlAnswer = false;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("HelpQuendalorHelp")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(f_->seam->messages[0].contains(QStringLiteral("Quendalor3Manual.pdf")));
  }

 private:
  // Moves a manual that may stand beside the test program out of the way and
  // puts it back afterwards; removes what the test left there.
  struct ManualAside {
    // The backup name is the path plus ".test-aside". ok holds only when no backup exists yet and
    // either no manual is there or the rename succeeds, so an earlier backup is never overwritten.
    explicit ManualAside(const QString& path) : path(path), backup(path + QStringLiteral(".test-aside")) {
      ok = !QFileInfo::exists(backup) && (!QFileInfo::exists(path) || QFile::rename(path, backup));
    }
    // Removes what the test left at the path, a folder with rmdir or a file otherwise, then moves
    // the backup back.
    ~ManualAside() {
      if (QFileInfo(path).isDir())
        QDir().rmdir(path);
      else
        QFile::remove(path);
      if (QFileInfo::exists(backup)) QFile::rename(backup, path);
    }
    QString path;
    QString backup;
    // Stays false unless the constructor moved the manual aside or found none to move.
    bool ok = false;
  };

  // True only when the command reports true; a cancel, a failure or no handling at all give false.
  bool Save(const QString& path) {
    f_->seam->saveAnswers << path;
    return f_->app->Dispatch(QStringLiteral("FileSaveModel")) == std::optional<bool>(true);
  }

  // The fixture's temporary folder, which every test here writes into.
  QTemporaryDir& Dir() { return f_->folder; }

  // Replaced by init before each test and reset by cleanup after it.
  std::unique_ptr<qd::test::AppFolderFixture> f_;
};

QD_APP_TEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
