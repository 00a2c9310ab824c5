// The two canvases with the real window: placing the objects by a drag and
// ending placing by a release on either canvas, measuring, the read-outs, the
// painted plot and Mohr diagram, and the cross-hair.

#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <string>

#include "app/app.h"
#include "dialogs/objects/window_waiting_for_drag.h"
#include "display/mohr_diagram.h"
#include "main_window/canvas.h"
#include "main_window/window1.h"
#include "model/info_table.h"
#include "model/shear_steps.h"
#include "support/state_compare.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/mouse.h"

using qd::MenuMark;

namespace {

using qd::test::SendDrag;

// A move with no button down.
void MoveTo(QWidget* canvas, int x, int y) { qd::test::SendMove(canvas, QPointF(x, y)); }

void Press(QWidget* canvas, int x, int y) { QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
void Release(QWidget* canvas, int x, int y) { QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x, y)); }

void Gesture(QWidget* canvas, QPoint from, QPoint to) {
  Press(canvas, from.x(), from.y());
  SendDrag(canvas, to);
  Release(canvas, to.x(), to.y());
}

// The darkest grey level within `radius` pixels of a point.
int DarkestAround(const QImage& image, double x, double y, int radius = 1) {
  int darkest = 255;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy);
      if (image.rect().contains(p)) darkest = std::min(darkest, qGray(image.pixel(p)));
    }
  return darkest;
}

bool Near(QColor a, QColor b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether the tree holds a text run of exactly `text`.
bool HasText(const qd::Shape& tree, const std::string& text) {
  if (tree.kind == qd::ShapeKind::Text) return tree.text == text;
  return std::any_of(tree.children.begin(), tree.children.end(),
                     [&](const qd::Shape& child) { return HasText(child, text); });
}

// A 1-pixel black border along a whole-pixel coordinate, antialiased, covers
// two pixels half each: clearly darker than any fill of the start styles.
constexpr int kOnALine = 150;

// An object fill at 50 % (the start styles) over the white ground.
const QColor kHalfGreyFill(0xD9, 0xD9, 0xD9);

}  // namespace

class CanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f_ = std::make_unique<qd::test::AppFixture>();
    w_ = &f_->Window();
  }

  void cleanup() {
    f_.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }

  // --- Placing --------------------------------------------------------------

  void placingDragForcesASquare() {
    StartPlacing(2);
    Press(w_->Canvas1, 400, 200);
    SendDrag(w_->Canvas1, QPointF(460, 180));  // dx 60, dy -20: 60 wide, upward
    QCOMPARE(w_->TextField2->text(), QStringLiteral("Size = 60.0"));
    QCOMPARE(w_->TextField1->text(), QStringLiteral("X = 460;  Y = 180"));  // the pointer, not the corner
    const qd::ModelState& m = Model();
    QCOMPARE(m.BoxCoords[1], (qd::Vertex{400, 140}));
    QCOMPARE(m.BoxCoords[3], (qd::Vertex{460, 200}));
    QCOMPARE(m.CircCenter, (qd::Vertex{430, 170}));
    QCOMPARE(m.circRad, 30.0);
    QVERIFY(m.draggingObjects);  // a drag does not end placing
    QVERIFY(w_->draggingLine);
    QCOMPARE(w_->Xnow, std::int64_t{460});

    // Straight along an axis still gives a square, below a rightward drag.
    SendDrag(w_->Canvas1, QPointF(500, 200));
    QCOMPARE(w_->TextField2->text(), QStringLiteral("Size = 100.0"));
    QCOMPARE(Model().BoxCoords[3], (qd::Vertex{500, 300}));
    Release(w_->Canvas1, 500, 200);
  }

  void placingReleaseStartsTheRun() {
    StartPlacing(2);
    Gesture(w_->Canvas1, {400, 200}, {600, 400});
    const qd::ModelState& m = Model();
    QVERIFY(!m.draggingObjects);
    QVERIFY(!w_->draggingLine);
    QCOMPARE(m.InitBoxCoords, m.BoxCoords);
    QVERIFY(QString::fromStdString(w_->LogText()).contains(QStringLiteral("Start of Run | ")));
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    QCOMPARE(w_->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("0"));
    QCOMPARE(w_->Listbox1->model()->index(0, 1).data().toString(),
             QString::fromStdString(qd::TableCells(0, m.allLines(1, 0))[1]));
    QCOMPARE(m.allLines.At(3 + 2, 0).length, m.firstLength[2]);  // step 0 recorded for the lines too

    // The next drag measures.
    Gesture(w_->Canvas1, {100, 100}, {100, 50});
    QVERIFY(w_->TextField2->text().startsWith(QStringLiteral("Length = ")));
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
    QCOMPARE(QString::fromStdString(w_->LogText()).count(QStringLiteral("Start of Run")), 1);
  }

  // A release that placed no square with a side leaves placing mode on and
  // the model as it was: the objects of the earlier model stay where they
  // are, none becomes the undeformed box and no run starts. The prompt stays
  // and the status field says what to do; a real drag then places as ever.
  void releasesThatPlaceNothingKeepPlacing_data() {
    QTest::addColumn<int>("canvas");  // 0 the plot, 1 the Mohr canvas
    QTest::addColumn<QList<QPoint>>("path");  // press, drag events, release
    QTest::newRow("a click") << 0 << QList<QPoint>{{300, 300}, {300, 300}};
    QTest::newRow("a drag back to its start")
        << 0 << QList<QPoint>{{300, 300}, {360, 340}, {450, 420}, {320, 290}, {300, 300}, {300, 300}};
    QTest::newRow("a drag on the Mohr canvas") << 1 << QList<QPoint>{{50, 50}, {80, 90}, {80, 90}};
    QTest::newRow("a click on the Mohr canvas") << 1 << QList<QPoint>{{50, 50}, {50, 50}};
  }

  void releasesThatPlaceNothingKeepPlacing() {
    QFETCH(int, canvas);
    QFETCH(QList<QPoint>, path);
    // An earlier model, deformed by a step.
    StartPlacing(2);
    Gesture(w_->Canvas1, {400, 200}, {600, 400});
    qd::ModelState& m = Model();
    ++m.nstep;
    m.gam = 0.5;
    qd::SimpleT(m, *w_);
    const QString log = QString::fromStdString(w_->LogText());

    StartPlacing(3);
    qd::Window_WaitingForDrag::Named(*w_).ShowPrompt();
    const QImage plotBefore = w_->Canvas1->grab().toImage();
    qd::Canvas* target = canvas == 0 ? w_->Canvas1 : w_->MohrCanvas;
    w_->TabPanel1->setCurrentIndex(canvas);
    const qd::ModelState before = m;
    Press(target, path.front().x(), path.front().y());
    for (qsizetype k = 1; k + 1 < path.size(); ++k) SendDrag(target, QPointF(path[k]));
    Release(target, path.back().x(), path.back().y());

    QVERIFY(m.draggingObjects);
    QCOMPARE(qd::test::FirstDifference(m, before), std::string());
    QVERIFY(!w_->draggingLine && !w_->draggingMohrLine);
    qd::Window_WaitingForDrag* prompt = qd::Window_WaitingForDrag::Existing();
    QVERIFY(prompt && prompt->isVisible());
    QCOMPARE(w_->TextField3->text(), QStringLiteral("Drag out a square on the plot to place the objects."));
    QCOMPARE(QString::fromStdString(w_->LogText()), log);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 0);
    // The plot shows the objects as they were, not the drag's.
    w_->TabPanel1->setCurrentIndex(0);
    QCOMPARE(w_->Canvas1->grab().toImage(), plotBefore);

    // A real drag places as ever, and the request goes with placing mode.
    Gesture(w_->Canvas1, {700, 100}, {800, 200});
    QVERIFY(!m.draggingObjects);
    QCOMPARE(m.BoxCoords[1], (qd::Vertex{700, 100}));
    QCOMPARE(m.InitBoxCoords, m.BoxCoords);
    QCOMPARE(m.nstep, 0);
    QVERIFY(!qd::Window_WaitingForDrag::Existing());
    QVERIFY(w_->TextField3->text().isEmpty());
    QCOMPARE(QString::fromStdString(w_->LogText()).count(QStringLiteral("Start of Run")), 2);
    QCOMPARE(w_->Listbox1->model()->rowCount(), 1);
  }

  // --- Measuring --------------------------------------------------------------

  void measuringReadouts_data() {
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("readout");
    QTest::newRow("straight up") << QPoint(100, 50) << QStringLiteral("Length = 50.0;     Angle = 90.0");
    QTest::newRow("straight down") << QPoint(100, 130) << QStringLiteral("Length = 30.0;     Angle = 90.0");
    QTest::newRow("up right") << QPoint(130, 70) << QStringLiteral("Length = 42.4;     Angle = 45.0");
    QTest::newRow("up left") << QPoint(70, 70) << QStringLiteral("Length = 42.4;     Angle = -45.0");
    QTest::newRow("back to the press") << QPoint(100, 100) << QStringLiteral("Length = .0;     Angle = 90.0");
    QTest::newRow("off the canvas") << QPoint(-200, 100) << QStringLiteral("Length = 300.0;     Angle = .0");
  }

  void measuringReadouts() {
    QFETCH(QPoint, to);
    QFETCH(QString, readout);
    Press(w_->Canvas1, 100, 100);
    SendDrag(w_->Canvas1, to);
    QCOMPARE(w_->TextField2->text(), readout);
    QCOMPARE(w_->TextField1->text(), QStringLiteral("X = %1;  Y = %2").arg(to.x()).arg(to.y()));
    Release(w_->Canvas1, to.x(), to.y());
    QCOMPARE(w_->TextField2->text(), readout);  // the read-out stays
  }

  void moveShowsThePosition() {
    MoveTo(w_->Canvas1, 12, 34);
    QCOMPARE(w_->TextField1->text(), QStringLiteral("X = 12;  Y = 34"));
  }

  void rubberBandOnlyWhileMeasuring() {
    Press(w_->Canvas1, 100, 100);
    SendDrag(w_->Canvas1, QPointF(300, 100));
    QVERIFY(DarkestAround(w_->Canvas1->grab().toImage(), 200, 100, 0) < kOnALine);
    Release(w_->Canvas1, 300, 100);
    QCOMPARE(w_->Canvas1->grab().toImage().pixelColor(200, 100), QColor(Qt::white));

    // In placing mode the drag shows the objects, not the line.
    StartPlacing(0);
    for (MenuMark k : {MenuMark::PlotCircle, MenuMark::PlotTriangle}) Model().marks[k] = false;
    Press(w_->Canvas1, 100, 100);
    SendDrag(w_->Canvas1, QPointF(300, 250));  // forced to (300, 300)
    const QImage image = w_->Canvas1->grab().toImage();
    QVERIFY(Near(image.pixelColor(200, 175), kHalfGreyFill));  // on the press-pointer line, inside the box
    QVERIFY(DarkestAround(image, 300, 200) < kOnALine);              // the box's right side
    Release(w_->Canvas1, 300, 250);
  }

  // A measuring drag repaints only where its band was and is. What the window
  // shows after many moves over a busy plot must be, pixel for pixel, the
  // whole canvas painted afresh, and the plot around the band what it was
  // before the press; a plot changed during the drag shows at once, and the
  // release leaves the plot as it was.
  // The same where the canvas is larger than the window and scrolled: what
  // the window shows of it is what a full repaint shows there.
  void measuringDragShowsWhatAFullRepaintWould_data() {
    QTest::addColumn<QSize>("canvas");  // invalid: as the window has it
    QTest::addColumn<QPoint>("scrolled");
    QTest::newRow("the whole canvas shown") << QSize() << QPoint(0, 0);
    QTest::newRow("a larger canvas, scrolled") << QSize(2600, 1700) << QPoint(700, 450);
  }

  void measuringDragShowsWhatAFullRepaintWould() {
    QFETCH(QSize, canvas);
    QFETCH(QPoint, scrolled);
    auto* area = qobject_cast<QScrollArea*>(w_->Canvas1->parentWidget()->parentWidget());
    QVERIFY(area);
    if (canvas.isValid()) {
      w_->RestorePlotCanvasSize(canvas.width(), canvas.height());
      QCoreApplication::processEvents();
      area->horizontalScrollBar()->setValue(scrolled.x());
      area->verticalScrollBar()->setValue(scrolled.y());
    }
    // Canvas pixels from the top left corner of what the window shows.
    const QPoint o = -w_->Canvas1->pos();
    QCOMPARE(o, scrolled);
    const QRect visible = QRect(o, area->viewport()->size()).intersected(w_->Canvas1->rect());
    QVERIFY(canvas.isValid() ? visible.size() != w_->Canvas1->size() : visible == w_->Canvas1->rect());

    StartPlacing(4);
    Gesture(w_->Canvas1, o + QPoint(300, 150), o + QPoint(700, 550));
    qd::ModelState& m = Model();
    for (int k = 0; k < 6; ++k) {
      ++m.nstep;
      m.gam = 0.15;
      qd::SimpleT(m, *w_);
    }
    for (MenuMark k : {MenuMark::PlotShowOriginalObjects, MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE,
                       MenuMark::PlotParticlePaths})
      m.marks[k] = true;
    w_->InvalidatePlot();
    QVERIFY(QTest::qWaitForWindowExposed(w_));
    QCoreApplication::processEvents();

    // What the window itself shows of the canvas.
    const auto shown = [&] {
      QCoreApplication::processEvents();
      const QPoint at = w_->Canvas1->mapTo(w_, visible.topLeft());
      return w_->windowHandle()->screen()->grabWindow(w_->winId()).toImage().copy(QRect(at, visible.size()))
          .convertToFormat(QImage::Format_RGB32);
    };
    const auto repainted = [&] { return w_->Canvas1->grab(visible).toImage().convertToFormat(QImage::Format_RGB32); };
    const auto differing = [](const QImage& a, const QImage& b, const QRect& skip) {
      int n = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
          if (!skip.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
      return n;
    };
    const QImage before = shown();

    const QPoint from = o + QPoint(260, 120);
    QPoint to;
    Press(w_->Canvas1, from.x(), from.y());
    for (int k = 0; k <= 40; ++k) {
      const double a = k * 0.37;
      to = o + QPoint(500 + static_cast<int>(std::lround(280 * std::cos(a))),
                      350 + static_cast<int>(std::lround(230 * std::sin(a))) - k);
      SendDrag(w_->Canvas1, QPointF(to.x(), to.y()));
      QCoreApplication::processEvents();
    }
    const QImage afterDrag = shown();
    const QImage fresh = repainted();
    QCOMPARE(afterDrag.size(), fresh.size());
    QCOMPARE(differing(afterDrag, fresh, QRect()), 0);
    const QRect band = QRect(from, to).normalized().adjusted(-3, -3, 3, 3).translated(-o);
    QCOMPARE(differing(afterDrag, before, band), 0);
    QVERIFY(differing(afterDrag, before, QRect()) > 0);  // the band itself

    Release(w_->Canvas1, to.x(), to.y());
    QCOMPARE(differing(shown(), before, QRect()), 0);

    // A plot that changes under the band shows at the next move, even when
    // the band's areas span all the window shows of the canvas.
    const QPoint corner = visible.bottomRight();
    Press(w_->Canvas1, o.x() + 1, o.y() + 1);
    SendDrag(w_->Canvas1, QPointF(corner.x(), corner.y()));
    shown();
    m.marks[MenuMark::PlotBox] = false;
    w_->InvalidatePlot();
    SendDrag(w_->Canvas1, QPointF(corner.x(), corner.y() - 1));
    QCOMPARE(differing(shown(), repainted(), QRect()), 0);
    Release(w_->Canvas1, corner.x(), corner.y() - 1);
  }

  // --- Painting -----------------------------------------------------------------

  void plotShowsTheCircleWhereTheModelHasIt() {
    StartPlacing(0);
    Model().marks[MenuMark::PlotBox] = false;
    Model().marks[MenuMark::PlotTriangle] = false;
    Gesture(w_->Canvas1, {400, 200}, {600, 400});
    const qd::ModelState& m = Model();
    QCOMPARE(m.CircCenter, (qd::Vertex{500, 300}));
    const QImage image = w_->Canvas1->grab().toImage();
    QCOMPARE(image.size(), QSize(1247, 650));
    for (int k = 1; k <= qd::kCirclePoints; k += 6)
      QVERIFY2(DarkestAround(image, m.circCoords[k].x, m.circCoords[k].y) < kOnALine, qPrintable(QString::number(k)));
    QVERIFY(Near(image.pixelColor(500, 300), kHalfGreyFill));  // filled inside
    QVERIFY(Near(image.pixelColor(500, 210), kHalfGreyFill));
    QCOMPARE(image.pixelColor(500, 190), QColor(Qt::white));  // nothing outside
    QCOMPARE(image.pixelColor(610, 300), QColor(Qt::white));
    QCOMPARE(image.pixelColor(410, 210), QColor(Qt::white));   // the box is off
  }

  void mohrPaintStoresItsGeometry() {
    // No objects: the canvas stays white and the design values stand.
    w_->TabPanel1->setCurrentIndex(1);
    QCOMPARE(w_->MohrCanvas->grab().toImage().pixelColor(300, 300), QColor(Qt::white));
    QCOMPARE(w_->lastMohr.scaleFactor, 1.0);
    QCOMPARE(w_->lastMohr.xOffset, 0.0);
    QCOMPARE(w_->lastMohr.MohrCenter, (std::array<double, 3>{0, 0, 0}));

    // Before any diagram the read-out is x and -y of the pointer.
    MoveTo(w_->MohrCanvas, 10, 20);
    QCOMPARE(w_->TextField4->text(), QStringLiteral("\u03BB' = 1/\u03BB = 10.000;    \u03B3/\u03BB = -20.000"));

    StartPlacing(2);
    w_->TabPanel1->setCurrentIndex(0);
    Gesture(w_->Canvas1, {400, 200}, {600, 400});
    w_->TabPanel1->setCurrentIndex(1);
    QCOMPARE(w_->MohrCanvas->size(), QSize(1247, 650));
    const QImage image = w_->MohrCanvas->grab().toImage();
    // Without strain the circle is a point at lambda' = 1: the width rule.
    QCOMPARE(w_->lastMohr.scaleFactor, 847.0);
    QVERIFY(std::abs(w_->lastMohr.MohrCenter[1] - (w_->lastMohr.xOffset + 847.0)) < 1e-6);  // at lambda' = 1
    QCOMPARE(w_->lastMohr.MohrCenter[2], w_->lastMohr.yOffset);
    QCOMPARE(w_->lastMohr.yOffset, 325.0);
    QVERIFY(DarkestAround(image, w_->lastMohr.xOffset + 200, w_->lastMohr.yOffset) < kOnALine);  // on the horizontal axis

    // Read-outs in diagram units from that geometry.
    const int cx = static_cast<int>(std::lround(w_->lastMohr.MohrCenter[1]));
    const int cy = static_cast<int>(std::lround(w_->lastMohr.MohrCenter[2]));
    MoveTo(w_->MohrCanvas, cx, cy);
    QCOMPARE(w_->TextField4->text(), QStringLiteral("\u03BB' = 1/\u03BB = 1.000;    \u03B3/\u03BB = 0.000"));
    Press(w_->MohrCanvas, cx, cy);
    SendDrag(w_->MohrCanvas, QPointF(cx, cy + 84));
    QCOMPARE(w_->TextField5->text(), QStringLiteral("Length = .1;     Angle = 90.0"));
    QVERIFY(w_->draggingMohrLine);
    Release(w_->MohrCanvas, cx, cy + 84);
    QVERIFY(!w_->draggingMohrLine);

    // Taking the objects away leaves the last geometry in place.
    qd::ModelState& m = Model();
    m.box = m.circle = m.triangle = m.lines = false;
    w_->MohrCanvas->grab();
    QCOMPARE(w_->lastMohr.scaleFactor, 847.0);
  }

  // In a right-to-left layout (-reverse) the Mohr diagram's ticks below the
  // axis read "0.5-" and "1-". The builders place every shape and text by
  // coordinates, so each canvas shows the very pixels it shows left to right.
  void canvasesShowTheSamePixelsInEveryLayout() {
    StartPlacing(4);
    Gesture(w_->Canvas1, {400, 200}, {600, 400});
    qd::ModelState& m = Model();
    for (int k = 0; k < 2; ++k) {
      ++m.nstep;
      m.gam = 0.5;
      qd::SimpleT(m, *w_);
    }
    m.marks[MenuMark::PlotLNFE] = true;
    w_->InvalidatePlot();
    const qd::Shape diagram = qd::GetMyMohrCircle(m, w_->MohrCanvas->width(), w_->MohrCanvas->height()).group;
    QVERIFY(HasText(diagram, "-0.5") && HasText(diagram, "-1"));

    const auto drawn = [&] {
      QList<QImage> canvases;
      for (int tab : {0, 1}) {
        w_->TabPanel1->setCurrentIndex(tab);
        canvases.append((tab == 0 ? w_->Canvas1 : w_->MohrCanvas)->grab().toImage());
      }
      return canvases;
    };
    const QList<QImage> leftToRight = drawn();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(w_->MohrCanvas->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(w_->Canvas1->layoutDirection(), Qt::RightToLeft);
    const QList<QImage> rightToLeft = drawn();
    QVERIFY2(rightToLeft[0] == leftToRight[0], "plot");
    QVERIFY2(rightToLeft[1] == leftToRight[1], "Mohr diagram");
  }

  void enteringSetsTheCrossHair() {
    for (qd::Canvas* canvas : {w_->Canvas1, w_->MohrCanvas}) {
      canvas->unsetCursor();
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)));
      QCoreApplication::sendEvent(canvas, &enter);
      QCOMPARE(canvas->cursor().shape(), Qt::BitmapCursor);
      QCOMPARE(canvas->cursor().hotSpot(), QPoint(8, 8));
    }
  }

 private:
  qd::ModelState& Model() { return f_->Model(); }

  // What the Add Objects dialog's Okay does before the drag: objects and
  // their Plot marks, the line angles, step 0, the chooser refilled and the
  // table emptied, placing mode on.
  void StartPlacing(int nlines) {
    qd::ModelState& m = Model();
    m.box = m.circle = m.triangle = true;
    m.lines = nlines > 0;
    m.nlines = nlines;
    const double angles[] = {0, 30, -30, 60, -60};
    for (int i = 1; i <= nlines; ++i) m.Langle[static_cast<std::size_t>(i)] = angles[i];
    for (MenuMark k : {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines})
      m.marks[k] = true;
    m.nstep = 0;
    w_->SetChooserRows(qd::ChooserEntries(m.nlines));
    w_->SelectChooserRow(0);
    w_->ClearTable();
    m.draggingObjects = true;
  }

  std::unique_ptr<qd::test::AppFixture> f_;
  qd::Window1* w_ = nullptr;
};

QD_APP_TEST_MAIN(CanvasTest)
#include "canvas_test.moc"
