// File > Save Plot > PDF: the plot of a model, saved as PDF and rendered by
// poppler, looks like the same tree painted by QPainter; Cancel writes
// nothing; a file that cannot be written, on a full disk too, gets the
// message of every save with the system's reason, naming the folder when the
// folder refuses the file, and leaves the previous file as it was.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "app/app.h"
#include "app/file_types.h"
#include "dialogs/deformation/define_pure_shear.h"
#include "dialogs/deformation/define_simple_shear.h"
#include "main_window/canvas.h"
#include "display/plot_builder.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "support/flush_fault.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/skip.h"
#include "ui_support/pdf_render.h"
#include "ui_support/road.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first page of the PDF at one point one pixel, antialiased as QPainter
// paints; a null image when poppler cannot render it.
QImage Rendered(const QString& pdf, const QString& folder) {
  return qd::test::FirstPdfPage(pdf, QDir(folder).filePath(QStringLiteral("page")));
}

// Each channel averaged over the pixel's 3 x 3 neighbourhood. The two
// rasterisers place the ink of a thin line differently within a pixel or two
// (poppler snaps strokes to whole pixels, QPainter spreads a line on a pixel
// edge over both neighbours); averaging compares where the ink is, not how it
// was split between neighbours.
QImage Blurred(const QImage& image) {
  QImage out(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int v = std::max(0, y - 1); v <= std::min(image.height() - 1, y + 1); ++v)
        for (int u = std::max(0, x - 1); u <= std::min(image.width() - 1, x + 1); ++u) {
          const QRgb p = image.pixel(u, v);
          r += qRed(p);
          g += qGreen(p);
          b += qBlue(p);
          ++n;
        }
      out.setPixel(x, y, qRgb(r / n, g / n, b / n));
    }
  return out;
}

// Pixels of the blurred images with a channel more than this apart differ.
constexpr int kPixelTolerance = 48;

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                    std::abs(qBlue(p) - qBlue(q))}) > kPixelTolerance)
        ++differing;
    }
  return differing;
}

// The differing pixels of the blurred images within `area`.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area) {
  const QRect r = area & a.rect();
  return DifferingPixels(a.copy(r), b.copy(r));
}

// The pixels of the image that are not white.
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
  return inked;
}

// The tree painted by QPainter on a white image of `size`.
QImage Painted(const qd::Shape& plot, QSize size) {
  QImage painted(size, QImage::Format_RGB32);
  painted.fill(Qt::white);
  QPainter p(&painted);
  qd::PaintShape(p, plot);
  return painted;
}

}  // namespace

class SavePlotPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::AppFolderFixture>();
    QVERIFY(f_->folder.isValid());
  }

  void cleanup() { f_.reset(); }

  void savedPlotLooksLikeThePaintedOne() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QD_SKIP("pdftoppm (poppler-utils) is not installed");
    // The road's objects (box, circle, triangle, two lines), placed and
    // stretched by a pure shear of 1.
    qd::test::AddAndPlaceObjects(*f_->app, QPoint(500, 200), QPoint(700, 400));
    qd::test::ApplyPureShearOfOne(*f_->app);
    qd::ModelState& m = f_->Model();
    QCOMPARE(m.nstep, 1);
    // The undeformed objects under the translucent deformed ones, and every
    // layer the model has.
    for (qd::MenuMark mark : {qd::MenuMark::PlotShowOriginalObjects, qd::MenuMark::PlotBox,
                              qd::MenuMark::PlotCircle, qd::MenuMark::PlotTriangle, qd::MenuMark::PlotFossil,
                              qd::MenuMark::PlotLines, qd::MenuMark::PlotPrincipalAxes,
                              qd::MenuMark::PlotLNFE, qd::MenuMark::PlotParticlePaths})
      m.marks[mark] = true;
    m.marks[qd::MenuMark::PlotHideDeformedObjects] = false;
    qd::Window1& window = f_->Window();
    const QSize canvas = window.Canvas1->size();

    const QString path = f_->folder.filePath(QStringLiteral("plot.pdf"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    QCOMPARE(f_->seam->saveRequests.size(), 1);
    QCOMPARE(f_->seam->saveRequests[0].proposedName, QStringLiteral("Quendalor Plot.pdf"));
    qd::FileTypes1::Initialize();  // the program's PDF type filters the dialog
    QCOMPARE(f_->seam->saveRequests[0].nameFilter, qd::FileTypes1::NameFilterFor("application/pdf"));
    QVERIFY(f_->seam->messages.isEmpty());
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("%PDF-1.4"));  // the translucent fills need it
    QVERIFY(bytes.contains("/ExtGState"));
    QVERIFY(bytes.contains(QByteArray("/MediaBox [0 0 ") + QByteArray::number(canvas.width()) + ' ' +
                           QByteArray::number(canvas.height())));

    const QImage pdf = Rendered(path, f_->folder.path());
    QVERIFY(!pdf.isNull());
    QCOMPARE(pdf.size(), canvas);

    QImage painted(canvas, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
      QPainter p(&painted);
      qd::PaintShape(p, qd::GetMyPlot(m));
    }
    const int inked = InkedPixels(painted);
    QVERIFY2(inked > canvas.width() * canvas.height() / 50, qPrintable(QString::number(inked)));

    // Antialiasing, glyph shapes and the curves of the ovals differ a little
    // along edges; a missing layer, a wrong colour or an opacity not applied
    // would differ over whole areas.
    const int differing = DifferingPixels(Blurred(pdf), Blurred(painted));
    QVERIFY2(differing < inked / 100,
             qPrintable(QStringLiteral("%1 of %2 inked pixels differ").arg(differing).arg(inked)));
  }

  void sharpCornersOfAThickBorderEndAsOnScreen() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      QD_SKIP("pdftoppm (poppler-utils) is not installed");
    // A simple shear of 70 degrees leaves the box two corners of 20 degrees;
    // with a border 8 wide their mitred points reach 23 pixels past the
    // corner, well inside PDF's miter limit.
    qd::test::AddAndPlaceObjects(*f_->app, QPoint(500, 200), QPoint(700, 400));
    qd::test::Choose(*f_->app, "ModelSimpleShear");
    qd::DefineSimpleShear* sheet = qd::DefineSimpleShear::Existing();
    QVERIFY(sheet);
    sheet->TextField1->selectAll();
    QTest::keyClicks(sheet->TextField1, QStringLiteral("70"));
    QTest::mouseClick(sheet->PushButton1, Qt::LeftButton);
    qd::ModelState& m = f_->Model();
    QCOMPARE(m.nstep, 1);
    m.marks = {};
    m.marks[qd::MenuMark::PlotBox] = true;
    m.boxStyle.weight = 8;
    m.boxStyle.fillOpacity = 0;
    qd::Window1& window = f_->Window();
    const QSize canvas = window.Canvas1->size();

    const QString path = f_->folder.filePath(QStringLiteral("box.pdf"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    const QImage pdf = Blurred(Rendered(path, f_->folder.path()));
    QCOMPARE(pdf.size(), canvas);
    const QImage painted = Blurred(Painted(qd::GetMyPlot(m), canvas));
    for (int i = 1; i <= 4; ++i) {
      const QPoint corner(static_cast<int>(m.BoxCoords[i].x), static_cast<int>(m.BoxCoords[i].y));
      const int differing = DifferingPixels(pdf, painted, QRect(corner - QPoint(40, 40), QSize(81, 81)));
      QVERIFY2(differing < 8, qPrintable(QStringLiteral("corner %1: %2 pixels differ").arg(i).arg(differing)));
    }
  }

  // Seven pure shears of x1001 throw the objects' ends out to 1e23 while the
  // lines and the flattened objects still cross the page: the file keeps to
  // PDF's number range, so qpdf accepts it, and the page shows what the
  // screen shows. The objects collapse onto the row through their centre,
  // placed half a pixel off a pixel edge: on an edge, the two rasterisers
  // split a hairline differently between the rows beside it, which the
  // twenty strokes stacked there would magnify.
  void extremeStepsLookAsOnScreen() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
      QD_SKIP("pdftoppm (poppler-utils) or qpdf is not installed");
    qd::test::AddAndPlaceObjects(*f_->app, QPoint(500, 200), QPoint(700, 401));
    for (int step = 0; step < 7; ++step) {
      qd::test::Choose(*f_->app, "ModelPureShear");
      qd::DefinePureShear* pure = qd::DefinePureShear::Existing();
      QVERIFY(pure);
      QTest::keyClicks(pure->TextField[1], QStringLiteral("1000"));
      QTest::mouseClick(pure->PushButton1, Qt::LeftButton);
    }
    qd::ModelState& m = f_->Model();
    QCOMPARE(m.nstep, 7);
    QVERIFY(std::fabs(m.BoxCoords[1].x) > 1e20);
    for (qd::MenuMark mark : {qd::MenuMark::PlotShowOriginalObjects, qd::MenuMark::PlotBox,
                              qd::MenuMark::PlotCircle, qd::MenuMark::PlotTriangle, qd::MenuMark::PlotLines,
                              qd::MenuMark::PlotPrincipalAxes, qd::MenuMark::PlotLNFE,
                              qd::MenuMark::PlotParticlePaths})
      m.marks[mark] = true;
    // Thick borders too: a band 11 pixels wide stays one on the page and on
    // the screen, however far out its corners lie. (Odd widths about the
    // row's middle put the band's edges on pixel edges, where the two
    // rasterisers agree.)
    m.boxStyle.weight = 11;
    for (qd::Style& line : m.lineStyle) line.weight = 5;
    const QSize canvas = f_->Window().Canvas1->size();

    const QString path = f_->folder.filePath(QStringLiteral("extreme.pdf"));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    QVERIFY(f_->seam->messages.isEmpty());
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    QVERIFY(qpdf.waitForFinished(60000));
    const QString report = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    QVERIFY2(qpdf.exitCode() == 0 && !report.contains(QStringLiteral("WARNING")), qPrintable(report));

    const QImage pdf = Rendered(path, f_->folder.path());
    QCOMPARE(pdf.size(), canvas);
    const QImage painted = Painted(qd::GetMyPlot(m), canvas);
    const int inked = InkedPixels(painted);
    QVERIFY2(inked > canvas.width() * 10, qPrintable(QString::number(inked)));  // lines across the page
    const int differing = DifferingPixels(Blurred(pdf), Blurred(painted));
    QVERIFY2(differing < inked / 100,
             qPrintable(QStringLiteral("%1 of %2 inked pixels differ").arg(differing).arg(inked)));
  }

  void cancelWritesNothing() {
    QVERIFY(f_->OpenFile(qd::test::GoldenModelPath()));
    QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    QCOMPARE(f_->seam->saveRequests.size(), 1);
    QVERIFY(QDir(f_->folder.path()).isEmpty());
    QVERIFY(f_->seam->messages.isEmpty());
  }

  // A save that fails names the file and gives the system's reason, as
  // every save does, and leaves the previous file as it was. The previous
  // file can stand where the new file's folder should be: no user, root
  // included, can create a file inside it, and the message names that
  // "folder". A full disk is injected at the flush of the temporary file.
  void unwritableFileKeepsThePreviousOne_data() {
    QTest::addColumn<QString>("name");    // saved as, within the folder
    QTest::addColumn<int>("error");       // the system's reason
    QTest::addColumn<QString>("folder");  // the folder the reason names, empty for none
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("file for a folder") << "Quendalor Plot.pdf/again.pdf" << ENOTDIR << "Quendalor Plot.pdf" << false;
    QTest::newRow("full disk") << "Quendalor Plot.pdf" << ENOSPC << "" << true;
    QTest::newRow("full disk, new file") << "new.pdf" << ENOSPC << "" << true;
  }

  void unwritableFileKeepsThePreviousOne() {
    QFETCH(QString, name);
    QFETCH(int, error);
    QFETCH(QString, folder);
    QFETCH(bool, fullDisk);
    const QString previous = f_->folder.filePath(QStringLiteral("Quendalor Plot.pdf"));
    QVERIFY(qd::test::WriteFile(previous, "%PDF-1.3 the previous plot"));
    f_->seam->saveAnswers << f_->folder.filePath(name);
    {
      std::optional<qd::test::FailingFlush> disk;
      if (fullDisk) disk.emplace(ENOSPC);
      QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    }
    const QString file = name.mid(name.lastIndexOf(u'/') + 1);
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!folder.isEmpty())
      reason = QStringLiteral("its folder \"%1\" cannot be written to (%2)").arg(f_->folder.filePath(folder), reason);
    QCOMPARE(f_->seam->messages,
             QStringList{QStringLiteral("The file \"%1\" could not be saved: %2.").arg(file, reason)});
    QCOMPARE(ReadAll(previous), QByteArray("%PDF-1.3 the previous plot"));
    QCOMPARE(QDir(f_->folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("Quendalor Plot.pdf")});
  }

  void existingFileIsReplaced() {
    const QString path = f_->folder.filePath(QStringLiteral("Quendalor Plot.pdf"));
    QVERIFY(qd::test::WriteFile(path, QByteArray(100000, 'x')));
    f_->seam->saveAnswers << path;
    QCOMPARE(f_->app->Dispatch(QStringLiteral("SavePlotPDF")), std::optional<bool>(true));
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("%PDF-1.3"));  // an empty plot: a white page, nothing translucent
    QVERIFY(bytes.contains("%%EOF"));
    QVERIFY(!bytes.contains('x' + QByteArray(20, 'x')));
  }

 private:
  std::unique_ptr<qd::test::AppFolderFixture> f_;
};

QD_APP_TEST_MAIN(SavePlotPdfTest)
#include "save_plot_pdf_test.moc"
