// The plot canvas's frames (the ground picture of the white ground with the
// undeformed objects kept between frames, the rest drawn over it off the
// window's thread): every frame the window shows has the very pixels of the
// plot drawn whole as the canvas drew it before, through whatever changes the
// undeformed objects or how they look, and each such change draws the
// picture again while a plain step does not. A light plot, which a frame
// would only make dearer, is drawn straight, to the same pixels.

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>
#include <vector>

#include "app/app.h"
#include "app/menu_bar.h"
#include "display/plot_builder.h"
#include "main_window/canvas.h"
#include "main_window/shape_painter.h"
#include "main_window/window1.h"
#include "model/object_transforms.h"
#include "model/revert.h"
#include "model/shear_steps.h"
#include "model/start_values.h"
#include "platform/math_constants.h"
#include "support/placed_model.h"
#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"

using qd::MenuMark;

namespace {

// Outlines of `vertices` vertices each, wavy rings on a grid over the canvas.
std::vector<std::vector<qd::Vertex>> WavyRings(int outlines, int vertices) {
  std::vector<std::vector<qd::Vertex>> rings(static_cast<std::size_t>(outlines));
  for (int j = 0; j < outlines; ++j)
    for (int k = 1; k <= vertices; ++k) {
      const double a = 2 * qd::kPi * k / vertices;
      const double r = 25 + 4 * std::sin(7 * a);
      rings[static_cast<std::size_t>(j)].push_back(
          qd::Vertex{80 + j % 5 * 140 + r * std::cos(a), 90 + j / 5 * 110 + r * std::sin(a)});
    }
  return rings;
}

// The plot drawn whole, as the canvas drew it before the ground picture:
// into an image of `size` (a window's backing store, the canvas's own
// image) with the canvas at `at`, clipped to it, on a white ground with a
// black pen and the canvas's font. Where strokers cut lines at the image's
// edges decides the last bit of pixels near them, so the image has the size
// of what the canvas paints into. Returns the canvas's part.
QImage PlainPlot(const qd::Window1& w, const qd::ModelState& m, QImage::Format format, QSize size, QPoint at,
                 qreal ratio = 1) {
  QImage image(size * ratio, format);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  QPainter p(&image);
  p.translate(at);
  p.setClipRect(w.Canvas1->rect());
  p.fillRect(w.Canvas1->rect(), Qt::white);
  p.setFont(w.Canvas1->font());
  p.setPen(Qt::black);
  qd::PaintShape(p, qd::GetMyPlot(m));
  p.end();
  return image.copy(QRect(at * ratio, w.Canvas1->size() * ratio)).convertToFormat(QImage::Format_RGB32);
}

// The same into an image of the canvas's size, as the canvas renders itself
// into one.
QImage PlainPlot(const qd::Window1& w, const qd::ModelState& m, QImage::Format format, qreal ratio = 1) {
  return PlainPlot(w, m, format, w.Canvas1->size(), QPoint(0, 0), ratio);
}

int Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}

}  // namespace

class PlotFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(NewProgram());
    // Placed objects, lines, outlines, a few steps, every Plot layer on.
    Place(QRect(300, 100, 260, 260), true);
    Step();
  }
  void cleanup() { f_.reset(); }

  // The window's frames through an animation, with changes between them of
  // all that the undeformed objects depend on: each frame shows exactly the
  // plot drawn whole; a change of the undeformed objects or of their look
  // draws the picture again, a step alone does not.
  void framesMatchThePlotDrawnWhole() {
    qd::ModelState& m = f_->Model();
    struct Change {
      const char* what;
      std::function<void()> apply;
      bool redraws;  // the undeformed objects look otherwise afterwards
    };
    const std::vector<Change> changes = {
        {"a step", [&] { Step(); }, false},
        {"a step of pure shear", [&] { m.pureShear = true; m.ex = 0.1; m.ey = 1 / 1.1 - 1; Step(); }, false},
        {"the undeformed opacity", [&] { m.UnDeformedOpacity = 55; }, true},
        {"undeformed in gray", [&] { m.undeformedGray = !m.undeformedGray; }, true},
        {"the outlines' colour", [&] { m.fossilStyle.borderColor = 0x00C03010; m.fossilStyle.fillColor = 0x0030A0E0; }, true},
        {"the box's weight", [&] { m.boxStyle.weight = 4; }, true},
        {"an undeformed outline moved", [&] { m.initfossil(3, 7).x += 0.5; }, true},
        {"rotated with the undeformed", [&] { QVERIFY(qd::RotateObjects(m, 20, true)); }, true},
        {"rescaled with the undeformed", [&] { QVERIFY(qd::RescaleObjects(m, 80, true)); }, true},
        {"rotated without", [&] { QVERIFY(qd::RotateObjects(m, -15, false)); }, false},
        {"Plot > Circle off", [&] { Trigger("PlotCircle", MenuMark::PlotCircle); }, true},
        // Without the outlines the undeformed objects are too few for a
        // picture to pay: the frames draw them, and the picture goes.
        {"Plot > Fossil off", [&] { Trigger("Plotfossil", MenuMark::PlotFossil); }, false},
        {"Plot > Fossil on again", [&] { Trigger("Plotfossil", MenuMark::PlotFossil); }, true},
        {"Plot > Hide Deformed Objects", [&] { Trigger("PlotHideDeformedObjects", MenuMark::PlotHideDeformedObjects); }, false},
        {"Plot > Hide Deformed Objects again", [&] { Trigger("PlotHideDeformedObjects", MenuMark::PlotHideDeformedObjects); }, false},
        {"the window resized", [&] { w_->resize(w_->size() + QSize(60, 40)); }, true},
        // Its undeformed objects are few, the frames draw them.
        {"a model file opened", [&] { QVERIFY(f_->OpenFile(qd::test::GoldenModelPath())); }, false},
        {"a step after all that", [&] { Step(); }, false},
    };
    QVERIFY(Frame("the first frame"));
    for (const Change& change : changes) {
      const int draws = w_->PlotGroundDraws();
      change.apply();
      if (QTest::currentTestFailed()) QFAIL(change.what);
      w_->InvalidatePlot();
      QVERIFY2(Frame(change.what), change.what);
      QVERIFY2((w_->PlotGroundDraws() > draws) == change.redraws, change.what);
    }
  }

  // Without undeformed objects in sight (at step 0 after Revert, with the
  // layer off) the frames draw on plain white, with no picture; they come
  // back with the layer, drawn once.
  void withoutUndeformedObjectsTheGroundIsWhite() {
    qd::ModelState& m = f_->Model();
    QVERIFY(Frame("with the undeformed objects"));
    const int draws = w_->PlotGroundDraws();
    QVERIFY(draws > 0);

    qd::RevertModel(m, *w_);
    QCOMPARE(m.nstep, 0);
    w_->InvalidatePlot();
    const int frames = w_->PlotFrameDraws();
    QVERIFY(Frame("reverted"));
    QVERIFY(w_->PlotFrameDraws() > frames);
    Trigger("PlotShowOriginalObjects", MenuMark::PlotShowOriginalObjects);
    Step();
    QVERIFY(Frame("the layer off"));
    Step();
    QVERIFY(Frame("the layer off, a step later"));
    QCOMPARE(w_->PlotGroundDraws(), draws);

    Trigger("PlotShowOriginalObjects", MenuMark::PlotShowOriginalObjects);
    QVERIFY(Frame("the layer on again"));
    Step();
    QVERIFY(Frame("the layer on, a step later"));
    QCOMPARE(w_->PlotGroundDraws(), draws + 1);
  }

  // A light plot (nothing placed yet; the objects placed small, every layer
  // on) is drawn straight onto the canvas, through steps and partial
  // repaints, with the pixels of the plot drawn whole; objects placed large
  // enough are drawn in frames again.
  void aLightPlotIsDrawnStraight() {
    QVERIFY(NewProgram());
    QVERIFY(Frame("nothing placed"));
    qd::ModelState& m = f_->Model();
    Place(QRect(400, 200, 20, 20), false);
    w_->InvalidatePlot();
    QVERIFY(Frame("placed small"));
    Step();
    QVERIFY(Frame("a step"));
    Step();
    w_->Canvas1->repaint(QRect(380, 190, 90, 70));
    QVERIFY(Frame("a partial repaint"));
    QCOMPARE(w_->PlotFrameDraws(), 0);
    QCOMPARE(w_->PlotGroundDraws(), 0);

    qd::RevertModel(m, *w_);
    Place(QRect(300, 100, 260, 260), false);
    Step();
    QVERIFY(Frame("placed large"));
    QVERIFY(w_->PlotFrameDraws() > 0);
  }

  // Another image than the window's backing store (another size, pixel
  // format or pixel ratio, as on another screen) gets a picture of its own,
  // drawn once for as long as it stays that image; a fractional ratio, where
  // no picture can give the same pixels, gets the plot drawn whole; and the
  // window's next frame a picture for the window again.
  void otherPixelsDrawAPictureOfTheirOwn() {
    const qd::ModelState& m = f_->Model();
    QVERIFY(Frame("the window"));
    struct Target {
      QImage::Format format;
      qreal ratio;
      int pictures;  // ground pictures drawn for it
    };
    for (const Target t : {Target{QImage::Format_RGB32, 1, 1}, Target{QImage::Format_ARGB32_Premultiplied, 1, 1},
                           Target{QImage::Format_ARGB32_Premultiplied, 2, 1}, Target{QImage::Format_RGB32, 3, 1},
                           Target{QImage::Format_RGB32, 1.5, 0}}) {
      const int draws = w_->PlotGroundDraws();
      QImage image(w_->Canvas1->size() * t.ratio, t.format);
      image.setDevicePixelRatio(t.ratio);
      for (int twice = 0; twice < 2; ++twice) {
        image.fill(Qt::black);
        w_->Canvas1->render(&image);
        QCOMPARE(Differing(image.convertToFormat(QImage::Format_RGB32), PlainPlot(*w_, m, t.format, t.ratio)), 0);
        QCOMPARE(w_->PlotGroundDraws(), draws + t.pictures);
      }
    }
    const int draws = w_->PlotGroundDraws();
    w_->Canvas1->update();
    QVERIFY(Frame("the window again"));
    QCOMPARE(w_->PlotGroundDraws(), draws + 1);
  }

  // A repaint of part of the canvas (the canvas's painter clipped to it)
  // leaves the window showing exactly the plot drawn whole.
  void aPartialRepaintShowsTheSamePixels() {
    QVERIFY(Frame("whole"));
    Step();
    w_->Canvas1->update(QRect(37, 21, 301, 203));
    w_->Canvas1->update(QRect(500, 300, 90, 250));
    QCoreApplication::processEvents();
    w_->Canvas1->update();
    QVERIFY(Frame("the rest too"));
    // Only the areas asked for, over the last frame's pixels: the rest of
    // the canvas keeps the frame before the step.
    const QImage before = Shown();
    Step();
    const QRect part(37, 21, 301, 203);
    w_->Canvas1->repaint(part);
    const QImage after = Shown();
    const QImage plain = PlainFrame();
    QCOMPARE(Differing(after.copy(part), plain.copy(part)), 0);
    QCOMPARE(after.copy(QRect(700, 400, 100, 100)), before.copy(QRect(700, 400, 100, 100)));
  }

 private:
  // A started program, its window shown.
  bool NewProgram() {
    f_ = std::make_unique<qd::test::AppFixture>();
    w_ = &f_->Window();
    w_->show();
    return QTest::qWaitForWindowExposed(w_);
  }

  // The objects with 3 lines placed by a drag over `square`, wavy outlines
  // too where asked, every Plot layer of them on, simple shear to come.
  void Place(const QRect& square, bool outlines) {
    qd::ModelState& m = f_->Model();
    m.box = m.circle = m.triangle = m.lines = true;
    m.nlines = 3;
    m.Langle = {0, 30, -60, 80};
    m.draggingObjects = true;
    qd::PlaceObjectsDrag(m, square.left(), square.top(), square.left() + square.width(),
                         square.top() + square.height());
    qd::EndPlacing(m, *w_);
    if (outlines) qd::test::SetFossils(m, WavyRings(10, 300));
    for (MenuMark k : {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines,
                       MenuMark::PlotFossil, MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE,
                       MenuMark::PlotParticlePaths, MenuMark::PlotShowOriginalObjects})
      m.marks[k] = true;
    w_->MarksChanged();  // the menu's check marks follow
    m.pureShear = false;
    m.gam = 0.08;
  }

  // One animation step, as a tick applies it.
  void Step() {
    qd::ModelState& m = f_->Model();
    ++m.nstep;
    if (m.pureShear)
      qd::PureT(m, *w_);
    else
      qd::SimpleT(m, *w_);
    w_->InvalidatePlot();
  }

  // Chooses a Plot menu item, which flips its mark.
  void Trigger(const char* item, MenuMark mark) {
    const bool before = f_->Model().marks[mark];
    f_->app->Menus().Item(QString::fromLatin1(item))->trigger();
    QCOMPARE(f_->Model().marks[mark], !before);
  }

  // The canvas as the window shows it, after the pending paints.
  QImage Shown() {
    QCoreApplication::processEvents();
    const QPoint at = w_->Canvas1->mapTo(w_, QPoint(0, 0));
    return OnlyVisible(w_->windowHandle()->screen()->grabWindow(w_->winId()).toImage().copy(
        QRect(at, w_->Canvas1->size())));
  }

  // The plot drawn whole into an image like the window's backing store.
  QImage PlainFrame() {
    const QImage window = w_->windowHandle()->screen()->grabWindow(w_->winId()).toImage();
    return OnlyVisible(
        PlainPlot(*w_, f_->Model(), window.format(), w_->size(), w_->Canvas1->mapTo(w_, QPoint(0, 0))));
  }

  // A picture of the canvas, black where the window does not show it (a
  // model file's canvas may be larger than the window and scroll).
  QImage OnlyVisible(const QImage& canvas) {
    QImage out(canvas.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setClipRegion(w_->Canvas1->visibleRegion());
    p.drawImage(0, 0, canvas.convertToFormat(QImage::Format_RGB32));
    return out;
  }

  // Whether the window shows the plot drawn whole, after the pending paints.
  bool Frame(const char* what) {
    const QImage shown = Shown();
    const int differing = Differing(shown, PlainFrame());
    if (differing != 0) qWarning("%s: %d pixels differ", what, differing);
    return differing == 0;
  }

  std::unique_ptr<qd::test::AppFixture> f_;
  qd::Window1* w_ = nullptr;
};

QD_APP_TEST_MAIN(PlotFrameTest)
#include "plot_frame_test.moc"
