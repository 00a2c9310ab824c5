// File > Print and File > Save Plot > SVG as the user reaches them: printing
// into a PDF file through the print dialog's seam (read back with poppler's
// pdftotext, pdfinfo and pdftoppm, checked with qpdf), a print into a file
// that fails, Cancel and the empty model, and SVG files of each tab rendered
// by rsvg-convert.

#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include "export/svg/svg_export.h"
#include "model/strain_measures.h"
#include "platform/file_io.h"
#include "support/flush_fault.h"
#include "support/not_root.h"
#include "support/write_access.h"
#include "dialogs/objects/rotate_dialog.h"
#include "display/print_layout.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/skip.h"
#include "ui_support/pdf_render.h"
#include "ui_support/road.h"

namespace {

const QPoint kFrom(523, 225);
const QPoint kTo(723, 425);  // a square of side 200 about (623, 325)

// Runs a tool; its standard output, or a null array when it failed.
QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QByteArray();
  QByteArray out = process.readAllStandardOutput();
  if (out.isNull()) out = QByteArray("");
  return out;
}

bool HasTool(const char* name) { return !Run(QStringLiteral("sh"), {"-c", QStringLiteral("command -v %1").arg(name)}).isEmpty(); }

bool Ink(QRgb pixel) { return qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200; }

// The rows of the image holding ink: first and last, -1 when none.
std::pair<int, int> InkRows(const QImage& image, int fromRow = 0) {
  int first = -1, last = -1;
  for (int y = fromRow; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Ink(image.pixel(x, y))) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

// Files this process writes may grow to `bytes` only, for the life of the
// object: writes past it fail (EFBIG) instead of stopping the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_ {};
  void (*previousSignal_)(int);
};

}  // namespace

class PlotExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::AppFolderFixture>();
    QVERIFY(f_->folder.isValid());
  }
  void cleanup() { f_.reset(); }

  void commandsAreOffered() {
    for (const char* name : {"FilePrint", "SavePlotSVG"})
      QVERIFY2(f_->app->Menus().Item(QString::fromLatin1(name))->isEnabled(), name);
  }

  void nothingToPrintAndCancel() {
    // Nothing placed: a message, no dialog.
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(f_->seam->messages[0].contains(QStringLiteral("nothing to print")));
    QCOMPARE(f_->seam->printRequests, 0);

    // Cancel prints nothing and changes nothing.
    qd::test::AddAndPlaceObjects(*f_->app, kFrom, kTo);
    const QString log = f_->Window().TextArea1->toPlainText();
    f_->seam->printAnswer = false;
    f_->seam->printPdfPath = f_->folder.filePath(QStringLiteral("cancelled.pdf"));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->printRequests, 1);
    QVERIFY(!QFile::exists(f_->seam->printPdfPath));
    QCOMPARE(f_->Window().TextArea1->toPlainText(), log);
    QCOMPARE(f_->seam->messages.size(), 1);
  }

  // Nothing to scale the page by: objects chosen but not yet dragged out
  // are not placed; placed objects whose circle is a point (as a model file
  // may hold), or has been squeezed to a sliver, are too small. No print
  // dialog either way.
  void whyThereIsNothingToPrint() {
    qd::App& app = *f_->app;
    qd::test::Choose(app, "ModelAddObjects");
    QTest::mouseClick(qd::Window_AddObjects::Existing()->PushButton1, Qt::LeftButton);
    QVERIFY(f_->Model().draggingObjects);
    QCOMPARE(app.Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 1);
    QVERIFY(f_->seam->messages[0].contains(QStringLiteral("no objects have been placed yet")));

    const QString tooSmall = QStringLiteral(
        "The plot cannot be printed: the circle, whose width sets the scale of the printed plot, is too small or "
        "too narrow to be scaled to the page. Rescale the objects, revert them to their undeformed state or place "
        "them again.");
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    qd::ModelState& m = f_->Model();
    QVERIFY(!m.draggingObjects && m.HasObjects());
    for (std::size_t i = 1; i <= qd::kCirclePoints; ++i) m.circCoords[i] = m.CircCenter;
    m.circRad = 0;
    QCOMPARE(app.Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 2);
    QCOMPARE(f_->seam->messages[1], tooSmall);

    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    for (std::size_t i = 1; i <= qd::kCirclePoints; ++i)
      m.circCoords[i].y = m.CircCenter.y + (m.circCoords[i].y - m.CircCenter.y) * 1e6;
    QCOMPARE(app.Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages.size(), 3);
    QCOMPARE(f_->seam->messages[2], tooSmall);
    QCOMPARE(f_->seam->printRequests, 0);
  }

  // Paper whose printable area cannot hold the plot's top margin with the
  // circle below it: a message once the dialog has chosen it, and no file.
  void aPageTooSmallPrintsNothing() {
    qd::test::AddAndPlaceObjects(*f_->app, kFrom, kTo);
    f_->seam->printPage = QPageLayout(QPageSize(QSizeF(120, 100), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    f_->seam->printPdfPath = f_->folder.filePath(QStringLiteral("small.pdf"));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
    QCOMPARE(f_->seam->printRequests, 1);
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The plot cannot be printed: the printable area of the page is too small to "
                                        "hold it. Choose a larger paper size or smaller margins.")});
    QCOMPARE(Entries(), QStringList());
  }

  // The plot in its area at the top of the page, the log below it, from
  // the Info tab too; a long log runs onto a second page.
  void printsPlotAndLogIntoPdf() {
    if (!HasTool("pdftotext") || !HasTool("pdftoppm") || !HasTool("pdfinfo")) QD_SKIP("poppler-utils is not installed");
    qd::App& app = *f_->app;
    qd::Window1& w = f_->Window();
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    qd::test::ApplyPureShearOfOne(app);
    w.TabPanel1->setCurrentIndex(2);

    // Without a log the ink stays within the plot's area.
    const QString log = w.TextArea1->toPlainText();
    QVERIFY(log.contains(QStringLiteral("Pure")));
    w.TextArea1->clear();
    const QImage plotOnly = PrintFirstPage(QStringLiteral("plot.pdf"));
    const QRectF paint = PaintRect();
    const qd::PrintLayout layout = LayoutNow(paint);
    const auto [plotTop, plotBottom] = InkRows(plotOnly);
    QVERIFY(plotTop >= 0);
    QVERIFY(plotTop >= paint.top() + qd::kPlotMargin - 5);
    QVERIFY2(plotBottom <= paint.top() + layout.areaHeight + 1, qPrintable(QString::number(plotBottom)));

    // With the log: its text is in the file and its ink starts below the area.
    w.TextArea1->setPlainText(log);
    const QImage withLog = PrintFirstPage(QStringLiteral("log.pdf"));
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {f_->folder.filePath("log.pdf"), "-"}));
    QVERIFY2(text.contains(QStringLiteral("Pure")), qPrintable(text));
    const auto [logTop, logBottom] = InkRows(withLog, static_cast<int>(paint.top() + layout.areaHeight + 2));
    QVERIFY(logTop > 0);
    for (int y = 0; y < paint.top() + layout.areaHeight; ++y)
      for (int x = 0; x < withLog.width(); ++x)
        QCOMPARE(withLog.pixel(x, y), plotOnly.pixel(x, y));  // nothing of the log over the plot

    // A long log continues on a second page.
    for (int i = 1; i <= 150; ++i) w.AppendLogText(QStringLiteral("Note line %1\n").arg(i).toStdString());
    PrintFirstPage(QStringLiteral("long.pdf"));
    const QByteArray info = Run(QStringLiteral("pdfinfo"), {f_->folder.filePath("long.pdf")});
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
    QVERIFY(pages.hasMatch());
    QVERIFY(pages.captured(1).toInt() >= 2);
    const QString last = QString::fromUtf8(
        Run(QStringLiteral("pdftotext"), {"-f", pages.captured(1), "-l", pages.captured(1), f_->folder.filePath("long.pdf"), "-"}));
    QVERIFY2(last.contains(QStringLiteral("Note line 150")), qPrintable(last));
    QVERIFY(f_->seam->messages.isEmpty());
  }

  // Three pure shears turned to 80 degrees make an ellipse three times as
  // tall as the page at 544 / w, which ran off the page's bottom, its border
  // cut at the left. Printed into a PDF file now, the border (in a colour of
  // its own, wide enough to show at one pixel a point) is all there, where
  // the layout puts it, within the printable area and clear of the page's
  // edges; the log goes on to the next page.
  void steepEllipseIsPrintedWhole() {
    if (!HasTool("pdftoppm") || !HasTool("pdftotext") || !HasTool("pdfinfo")) QD_SKIP("poppler-utils is not installed");
    qd::App& app = *f_->app;
    qd::Window1& w = f_->Window();
    qd::ModelState& m = f_->Model();
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    qd::test::ApplyPureShearOfOne(app);
    for (int i = 0; i < 2; ++i)
      QCOMPARE(app.Dispatch(QStringLiteral("ModelRepeatwithPreviousParams")), std::optional<bool>(true));
    QCOMPARE(m.nstep, 3);
    qd::test::Choose(app, "ModelRotateObjects");
    QVERIFY(qd::RotateDialog::Existing());
    QTest::keyClicks(qd::RotateDialog::Existing()->TextField1, QStringLiteral("80"));
    QTest::keyClick(qd::RotateDialog::Existing()->TextField1, Qt::Key_Return);
    QVERIFY(!qd::RotateDialog::Existing());
    m.circleStyle.borderColor = 0xFF8000;
    m.circleStyle.weight = 8;

    const QRectF paint = PaintRect();
    const qd::PrintLayout layout = LayoutNow(paint);
    QVERIFY(layout.printable);
    double xmin, ymin, xmax, ymax;
    w.GetMinMax(xmin, ymin, xmax, ymax);
    QVERIFY((ymax - ymin) * qd::kPrintWidth / (xmax - xmin) > paint.height());  // too tall at 544 / w

    const QImage page = PrintFirstPage(QStringLiteral("steep.pdf"));
    QVERIFY(!page.isNull());
    QCOMPARE(f_->seam->messages, QStringList());
    const QString misplaced = BorderMisplaced(page, layout, qd::EllipseInk(m), paint);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));

    const QString path = f_->folder.filePath(QStringLiteral("steep.pdf"));
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch() && pages.captured(1).toInt() >= 2, qPrintable(info));
    const QString second = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {"-f", "2", "-l", "2", path, "-"}));
    QVERIFY2(second.contains(QStringLiteral("Pure")), qPrintable(second));
  }

  // A print dialog is modal but runs the event loop, so an animation that
  // Print leaves running goes on stepping while it is open: here to its
  // last frame, far steeper or wider than when the dialog opened. The page is
  // laid out for the step it prints: the border lies where that step's
  // layout puts it, within the printable area, and the log printed with it
  // ends in the animation's entry for that step. The page the model had when
  // the dialog opened would have put the border off the paper. Frames that
  // squeeze the circle past scaling print nothing and say why.
  void printsTheStepItLaysOut_data() {
    QTest::addColumn<double>("increment");  // of horizontal extension, each frame
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("printed");
    QTest::newRow("steeper") << -0.08 << 20 << true;
    QTest::newRow("wider") << 0.08 << 20 << true;
    QTest::newRow("squeezed past scaling") << -0.5 << 14 << false;
  }

  void printsTheStepItLaysOut() {
    if (!HasTool("pdftoppm") || !HasTool("pdftotext")) QD_SKIP("poppler-utils is not installed");
    QFETCH(double, increment);
    QFETCH(int, frames);
    QFETCH(bool, printed);
    qd::Window1& w = f_->Window();
    qd::ModelState& m = f_->Model();
    qd::test::AddAndPlaceObjects(*f_->app, kFrom, kTo);
    m.circleStyle.borderColor = 0xFF8000;
    m.circleStyle.weight = 8;
    qd::ApplyAnimationSetup(m, qd::PureShearAnimation(frames, increment));
    w.Timer1->setInterval(30);
    w.StartAnimation();
    QTRY_VERIFY_WITH_TIMEOUT(m.kFrame >= 1, 5000);
    const QRectF paint = PaintRect();
    const qd::PrintLayout atOpen = LayoutNow(paint);
    QVERIFY(atOpen.printable);

    f_->seam->printOpenMs = 60000;
    f_->seam->printClosesWhen = [&w] { return !w.AnimationRunning(); };
    const QImage page = PrintFirstPage(QStringLiteral("animated.pdf"));
    QVERIFY(!w.AnimationRunning());
    QCOMPARE(m.nstep, frames);
    QCOMPARE(f_->seam->printRequests, 1);
    if (!printed) {
      QCOMPARE(f_->seam->messages.size(), 1);
      const QString message = f_->seam->messages[0];
      QVERIFY2(message.contains(QStringLiteral("too small or too narrow")), qPrintable(message));
      QCOMPARE(Entries(), QStringList());
      return;
    }
    QVERIFY(!page.isNull());
    QCOMPARE(f_->seam->messages, QStringList());

    const qd::PrintLayout layout = LayoutNow(paint);
    const qd::PlotExtents ink = qd::EllipseInk(m);
    // The page laid out when the dialog opened would not hold this step.
    const QRectF openPlaced = PlacedInk(ink, atOpen, paint);
    QVERIFY2(!paint.contains(openPlaced), qPrintable(QStringLiteral("%1..%2 x %3..%4")
                                                         .arg(openPlaced.left()).arg(openPlaced.right())
                                                         .arg(openPlaced.top()).arg(openPlaced.bottom())));
    const QString misplaced = BorderMisplaced(page, layout, ink, paint);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));

    const QString text =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {f_->seam->printPdfPath, QStringLiteral("-")}));
    const QRegularExpression entry(QStringLiteral("Pure shear animation:\\s+%1 frames, steps 0 to %1").arg(frames));
    QVERIFY2(text.contains(entry), qPrintable(text));
  }

  // Printing into a file goes through a temporary file beside it, which
  // takes the file's place once it is a whole document: a new file passes
  // qpdf, an old one is replaced and keeps its permissions, and nothing else
  // is left in the folder.
  void printIntoFileReplacesItWhole() {
    if (!HasTool("qpdf") || !HasTool("pdftotext")) QD_SKIP("qpdf or poppler-utils is not installed");
    qd::test::AddAndPlaceObjects(*f_->app, kFrom, kTo);
    const QString path = f_->folder.filePath(QStringLiteral("print.pdf"));
    PrintInto(path);
    QCOMPARE(f_->seam->messages, QStringList());
    QVERIFY2(QpdfAccepts(path), qPrintable(path));
    QCOMPARE(Entries(), QStringList{QStringLiteral("print.pdf")});

    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    f_->Window().TextArea1->setPlainText(QStringLiteral("The second print"));
    PrintInto(path);
    QCOMPARE(f_->seam->messages, QStringList());
    QVERIFY(QpdfAccepts(path));
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {path, "-"}));
    QVERIFY2(text.contains(QStringLiteral("The second print")), qPrintable(text));
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
    QCOMPARE(Entries(), QStringList{QStringLiteral("print.pdf")});
  }

  // A print into a file that fails says why and leaves the file that was
  // there byte for byte, or no file, and no temporary file. A folder that
  // refuses the temporary file is named as the cause: one that is missing,
  // a file, or read-only to a user who may write the file in it (tried as a
  // user who is not root, since root writes into any folder). A full disk is
  // injected at the flush of the temporary file; a file size limit makes the
  // printer's own writes fail part-way, which it does not report.
  void failedPrintIntoFileKeepsTheOldOne_data() {
    QTest::addColumn<QString>("name");     // printed into, within the folder
    QTest::addColumn<QString>("reason");   // the system's, or the program's
    QTest::addColumn<QString>("folder");   // the folder the message names, empty for none
    QTest::addColumn<QString>("trouble");  // what stands in the way
    const auto reason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    QTest::newRow("read-only file") << "kept.pdf" << QString::fromLatin1(qd::kNotWritableReason) << "" << "read-only";
    QTest::newRow("missing folder") << "missing/new.pdf" << reason(ENOENT) << "missing" << "";
    QTest::newRow("file for a folder") << "kept.pdf/new.pdf" << reason(ENOTDIR) << "kept.pdf" << "";
    QTest::newRow("read-only folder") << "locked/kept.pdf" << reason(EACCES) << "locked" << "not root";
    QTest::newRow("read-only folder, new file") << "locked/new.pdf" << reason(EACCES) << "locked" << "not root";
    QTest::newRow("full disk") << "kept.pdf" << reason(ENOSPC) << "" << "full disk";
    QTest::newRow("full disk, new file") << "new.pdf" << reason(ENOSPC) << "" << "full disk";
    QTest::newRow("file size limit") << "kept.pdf" << reason(EFBIG) << "" << "size limit";
  }

  void failedPrintIntoFileKeepsTheOldOne() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(QString, folder);
    QFETCH(QString, trouble);
    qd::test::AddAndPlaceObjects(*f_->app, kFrom, kTo);
    const QString kept = f_->folder.filePath(QStringLiteral("kept.pdf"));
    PrintInto(kept);
    QCOMPARE(f_->seam->messages, QStringList());
    const QByteArray before = ReadAll(kept);
    QVERIFY(before.size() > 8192);
    // A folder open to everyone but writable by its owner alone, holding a
    // copy of the print that everyone may write.
    const QFile::Permissions open = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(f_->folder.path(), open | QFile::WriteOwner));
    QVERIFY(QDir(f_->folder.path()).mkdir(QStringLiteral("locked")));
    const QString locked = f_->folder.filePath(QStringLiteral("locked"));
    const QString lockedCopy = QDir(locked).filePath(QStringLiteral("kept.pdf"));
    QVERIFY(QFile::copy(kept, lockedCopy));
    QVERIFY(QFile::setPermissions(lockedCopy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    QVERIFY(QFile::setPermissions(locked, open));
    const QStringList entries = Entries();

    {
      qd::test::OwnerWriteAccess asOwner;
      const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup;
      if (trouble == QStringLiteral("read-only")) QVERIFY(QFile::setPermissions(kept, readOnly));
      std::optional<qd::test::FailingFlush> fullDisk;
      if (trouble == QStringLiteral("full disk")) fullDisk.emplace(ENOSPC);
      if (trouble == QStringLiteral("size limit")) {
        FileSizeLimit limit(4096);
        PrintInto(f_->folder.filePath(name));
      } else if (trouble == QStringLiteral("not root")) {
        qd::test::NotRoot user(locked.toStdString());
        if (!user.Acting()) QD_SKIP(user.Why().c_str());
        PrintInto(f_->folder.filePath(name));
      } else {
        PrintInto(f_->folder.filePath(name));
      }
      if (trouble == QStringLiteral("read-only"))
        QCOMPARE(QFile::permissions(kept) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), readOnly);
    }
    QFile::setPermissions(locked, open | QFile::WriteOwner);

    const QString file = name.mid(name.lastIndexOf(u'/') + 1);
    if (!folder.isEmpty())
      reason = QStringLiteral("its folder \"%1\" cannot be written to (%2)").arg(f_->folder.filePath(folder), reason);
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The plot could not be printed into the file \"%1\": %2.").arg(file, reason)});
    QCOMPARE(ReadAll(kept), before);
    QCOMPARE(ReadAll(lockedCopy), before);
    QCOMPARE(Entries(), entries);
    QCOMPARE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("kept.pdf")});
  }

  void savesTheShownTabAsSvg() {
    qd::App& app = *f_->app;
    qd::Window1& w = f_->Window();
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    qd::test::ApplyPureShearOfOne(app);

    // Cancel writes nothing and reports handled.
    QCOMPARE(app.Dispatch(QStringLiteral("SavePlotSVG")), std::optional<bool>(true));
    QCOMPARE(f_->seam->saveRequests.size(), 1);
    QCOMPARE(f_->seam->saveRequests[0].proposedName, QStringLiteral("myPlot.svg"));
    QCOMPARE(f_->seam->saveRequests[0].nameFilter, QStringLiteral("image/svg (*.svg)"));

    // The plot, from the Plot and from the Info tab alike.
    const QByteArray plot = SaveSvg(QStringLiteral("plot.svg"));
    QVERIFY(plot.contains("<polygon"));
    w.TabPanel1->setCurrentIndex(2);
    QCOMPARE(SaveSvg(QStringLiteral("info.svg")), plot);

    // The Mohr diagram at the scale of its last paint, whose circle centre
    // the export writes back.
    w.TabPanel1->setCurrentIndex(1);
    w.MohrCanvas->grab();
    const std::array<double, 3> painted = w.lastMohr.MohrCenter;
    w.lastMohr.MohrCenter = {0, -1, -1};
    const QByteArray mohr = SaveSvg(QStringLiteral("mohr.svg"));
    QVERIFY(mohr.contains("TB1"));
    QCOMPARE(w.lastMohr.MohrCenter[1], painted[1]);
    QCOMPARE(w.lastMohr.MohrCenter[2], painted[2]);

    // A folder that does not exist: a message naming the file and the folder.
    f_->seam->saveAnswers << f_->folder.filePath(QStringLiteral("missing/there.svg"));
    QCOMPARE(app.Dispatch(QStringLiteral("SavePlotSVG")), std::optional<bool>(true));
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The file \"there.svg\" could not be saved: its folder \"%1\" cannot be "
                                        "written to (%2).")
                             .arg(f_->folder.filePath(QStringLiteral("missing")),
                                  QString::fromLocal8Bit(std::strerror(ENOENT)))});
  }

  // What a viewer shows of the files: a strain colour, a grey original over
  // white, a yellow Mohr point.
  void svgRendersAsDrawn() {
    if (!HasTool("rsvg-convert")) QD_SKIP("librsvg2-bin is not installed");
    qd::App& app = *f_->app;
    qd::Window1& w = f_->Window();
    qd::ModelState& m = f_->Model();
    qd::test::AddAndPlaceObjects(app, kFrom, kTo);
    qd::test::ApplyPureShearOfOne(app);

    // Line 1 (30 degrees) lengthened overall: the long colour, red.
    m.lineStyle[1].weight = 6;
    QImage image = Rendered(QStringLiteral("strain.svg"));
    const qd::Vertex a = m.LnCoords[1][1], b = m.LnCoords[1][2];
    const QRgb mid = image.pixel(qRound((a.x + b.x) / 2), qRound((a.y + b.y) / 2));
    QVERIFY2(qRed(mid) > 200 && qGreen(mid) < 60 && qBlue(mid) < 60, qPrintable(QString::number(mid, 16)));

    // The original box alone, grey 0x999999 at 20 % over white.
    for (const char* item : {"PlotShowOriginalObjects", "PlotHideDeformedObjects"}) app.Dispatch(QString::fromLatin1(item));
    QVERIFY(m.marks[qd::MenuMark::PlotShowOriginalObjects] && m.marks[qd::MenuMark::PlotHideDeformedObjects]);
    image = Rendered(QStringLiteral("grey.svg"));
    const QRgb grey = image.pixel(kFrom.x() + 6, kFrom.y() + 6);  // inside the box, outside the circle
    for (const int channel : {qRed(grey), qGreen(grey), qBlue(grey)}) QVERIFY2(qAbs(channel - 235) <= 2, qPrintable(QString::number(grey, 16)));
    QCOMPARE(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);

    // Line 1 lengthened overall but shortened in the last step: a yellow point.
    qd::LineData& rec = m.allLines(4, m.allLines.ColBound());
    rec.finiteExt = 0.5;
    rec.incrExt = -0.1;
    w.TabPanel1->setCurrentIndex(1);
    w.MohrCanvas->grab();
    const QByteArray mohr = SaveSvg(QStringLiteral("mohr.svg"));
    const QRegularExpressionMatch dot = QRegularExpression(QStringLiteral("fill:#FFFF00[^\\n]*\\ncx=\"([-0-9.]+)\"\\ncy=\"([-0-9.]+)\""))
                                            .match(QString::fromUtf8(mohr));
    QVERIFY(dot.hasMatch());
    image = Rendered(QString(), QStringLiteral("mohr.svg"));
    const QRgb yellow = image.pixel(qRound(dot.captured(1).toDouble()), qRound(dot.captured(2).toDouble()));
    QVERIFY2(qRed(yellow) > 240 && qGreen(yellow) > 240 && qBlue(yellow) < 30, qPrintable(QString::number(yellow, 16)));
  }

 private:
  QImage PrintFirstPage(const QString& name) {
    f_->seam->printPdfPath = f_->folder.filePath(name);
    const int before = f_->seam->printRequests;
    if (f_->app->Dispatch(QStringLiteral("FilePrint")) != std::optional<bool>(true) ||
        f_->seam->printRequests != before + 1)
      return QImage();
    return qd::test::FirstPdfPage(f_->seam->printPdfPath, f_->folder.filePath(name + QStringLiteral(".page")));
  }

  // The printable area of the paper the print dialog leaves, in points.
  static QRectF PaintRect() { return QPrinter(QPrinter::HighResolution).pageLayout().paintRect(QPageLayout::Point); }

  // The page layout of the model as it stands, on that paper.
  qd::PrintLayout LayoutNow(const QRectF& paint) {
    double xmin, ymin, xmax, ymax;
    f_->Window().GetMinMax(xmin, ymin, xmax, ymax);
    return qd::GetPrintLayout({xmin, ymin, xmax, ymax}, qd::EllipseInk(f_->Model()), {paint.width(), paint.height()});
  }

  // Where `layout` puts the ink box `ink` on the page, in points from the
  // paper's top left.
  static QRectF PlacedInk(const qd::PlotExtents& ink, const qd::PrintLayout& layout, const QRectF& paint) {
    const auto pageX = [&](double x) { return paint.left() + x * layout.scale - layout.sx + layout.inset; };
    const auto pageY = [&](double y) { return paint.top() + y * layout.scale - layout.sy + qd::kPlotMargin; };
    return QRectF(QPointF(pageX(ink.xmin), pageY(ink.ymin)), QPointF(pageX(ink.xmax), pageY(ink.ymax)));
  }

  // The circle's border, printed in orange 0xFF8000 onto `page` (one pixel a
  // point), where `layout` puts the ink box `ink`, to two pixels, and within
  // the printable area: empty when it is, else what was found.
  static QString BorderMisplaced(const QImage& page, const qd::PrintLayout& layout, const qd::PlotExtents& ink,
                                 const QRectF& paint) {
    QRect border;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QRgb pixel = page.pixel(x, y);
        if (qRed(pixel) > 200 && qGreen(pixel) > 80 && qGreen(pixel) < 180 && qBlue(pixel) < 80)
          border |= QRect(x, y, 1, 1);
      }
    if (border.isEmpty()) return QStringLiteral("no border on the page");
    const QRectF placed = PlacedInk(ink, layout, paint);
    const QString where = QStringLiteral("border at %1..%2 x %3..%4, laid out at %5..%6 x %7..%8")
                              .arg(border.left()).arg(border.right()).arg(border.top()).arg(border.bottom())
                              .arg(placed.left()).arg(placed.right()).arg(placed.top()).arg(placed.bottom());
    const bool laidOut = qAbs(border.left() - placed.left()) <= 2 && qAbs(border.right() + 1 - placed.right()) <= 2 &&
                         qAbs(border.top() - placed.top()) <= 2 && qAbs(border.bottom() + 1 - placed.bottom()) <= 2;
    const bool onPaper = border.left() >= paint.left() && border.top() >= paint.top() &&
                         border.right() < paint.right() && border.bottom() < paint.bottom();
    return laidOut && onPaper ? QString() : where;
  }

  // File > Print into the PDF file at `path`.
  void PrintInto(const QString& path) {
    f_->seam->printPdfPath = path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("FilePrint")), std::optional<bool>(true));
  }

  // What the folder holds, hidden files (where a temporary one would hide)
  // included.
  QStringList Entries() const {
    return QDir(f_->folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
  }

  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // qpdf --check finds no error nor warning.
  static bool QpdfAccepts(const QString& path) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    if (!qpdf.waitForFinished(60000)) return false;
    const QByteArray report = qpdf.readAllStandardOutput() + qpdf.readAllStandardError();
    if (qpdf.exitCode() == 0 && !report.contains("WARNING")) return true;
    qWarning("%s", report.constData());
    return false;
  }

  QByteArray SaveSvg(const QString& name) {
    const QString path = f_->folder.filePath(name);
    f_->seam->saveAnswers << path;
    if (f_->app->Dispatch(QStringLiteral("SavePlotSVG")) != std::optional<bool>(true)) return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Saves the shown tab as `name` (or takes the saved file `existing`) and
  // renders it at one pixel per unit over white.
  QImage Rendered(const QString& name, const QString& existing = QString()) {
    const QString svg = f_->folder.filePath(existing.isEmpty() ? name : existing);
    if (existing.isEmpty()) SaveSvg(name);
    const QString png = svg + QStringLiteral(".png");
    if (Run(QStringLiteral("rsvg-convert"), {"--background-color", "white", "-o", png, svg}).isNull()) return QImage();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<qd::test::AppFolderFixture> f_;
};

QD_APP_TEST_MAIN(PlotExportTest)
#include "plot_export_test.moc"
