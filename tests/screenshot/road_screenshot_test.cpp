// The main road on a real X display: after the objects are placed and a pure
// shear of horizontal extension 1 is applied, a screenshot of the window
// shows the circle turned into an ellipse twice as wide and half as high.
// Run under Xvfb with the xcb platform (see tests/CMakeLists.txt); the
// screenshots are left beside the test as road_before.png and road_after.png.

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "ui_support/app_fixture.h"
#include "ui_support/app_test_main.h"
#include "ui_support/road.h"

namespace {

// Inside the circle the box's and the circle's half-transparent grey fills
// lie on each other (and the triangle's on both); outside it, within the box,
// only the box's. Lines and borders are dark and belong to neither.
bool OutsideTheCircle(QRgb pixel) { return qGray(pixel) > 208; }

// Distance from `centre` along `step` to the circle's edge: the first pixel
// of five light ones in a row.
int EdgeDistance(const QImage& shot, QPoint centre, QPoint step) {
  for (int d = 1; d < 400; ++d) {
    bool light = true;
    for (int k = 0; k < 5 && light; ++k) {
      const QPoint p = centre + step * (d + k);
      light = shot.rect().contains(p) && OutsideTheCircle(shot.pixel(p));
    }
    if (light) return d;
  }
  return -1;
}

bool OnlyTheMainWindowShows(const QWidget& main) {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != &main && w->isVisible() && !qobject_cast<const QMenu*>(w)) return false;
  return true;
}

}  // namespace

class RoadScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { f_ = std::make_unique<qd::test::AppFixture>(); }
  void cleanup() { f_.reset(); }

  void circleBecomesAWideEllipse() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under Xvfb with the xcb platform");
    qd::Window1& w = f_->Window();
    w.move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    qd::test::AddAndPlaceObjects(*f_->app, QPoint(523, 225), QPoint(723, 425));
    QTRY_VERIFY(OnlyTheMainWindowShows(w));  // no sheet or prompt over the canvas
    const QImage before = Shot("road_before.png");
    qd::test::ApplyPureShearOfOne(*f_->app);
    QCOMPARE(f_->Model().nstep, 1);
    QTRY_VERIFY(OnlyTheMainWindowShows(w));
    const QImage after = Shot("road_after.png");

    // Centre of the model in window pixels; scanned 3 pixels off the axes,
    // clear of the bisector and the lines through the centre.
    const qd::Vertex c = f_->Model().BoxCoords[0];
    const QPoint centre = w.Canvas1->mapTo(&w, QPoint(static_cast<int>(c.x), static_cast<int>(c.y)));
    const QPoint alongX = centre + QPoint(0, -3);
    const QPoint alongY = centre + QPoint(3, 0);

    const int r0 = EdgeDistance(before, alongX, QPoint(1, 0));
    const int h0 = EdgeDistance(before, alongY, QPoint(0, -1));
    QVERIFY2(qAbs(r0 - 100) <= 4 && qAbs(h0 - 100) <= 4,
             qPrintable(QStringLiteral("circle: %1 wide, %2 high (half)").arg(r0).arg(h0)));

    const int a = EdgeDistance(after, alongX, QPoint(1, 0));
    const int a2 = EdgeDistance(after, alongX, QPoint(-1, 0));
    const int b = EdgeDistance(after, alongY, QPoint(0, -1));
    const int b2 = EdgeDistance(after, alongY, QPoint(0, 1));
    const QString seen = QStringLiteral("ellipse half-axes: right %1, left %2, up %3, down %4").arg(a).arg(a2).arg(b).arg(b2);
    QVERIFY2(a > 2 * b && a2 > 2 * b2, qPrintable(seen));
    QVERIFY2(qAbs(a - 200) <= 4 && qAbs(a2 - 200) <= 4, qPrintable(seen));
    QVERIFY2(qAbs(b - 50) <= 4 && qAbs(b2 - 50) <= 4, qPrintable(seen));
  }

 private:
  QImage Shot(const char* name) {
    // Called once the sheets and the prompt are gone: the canvas painted
    // afresh over where they stood, and the grab reads back after it.
    qd::Window1& w = f_->Window();
    w.Canvas1->repaint();
    const QImage shot = w.screen()->grabWindow(w.winId()).toImage();
    shot.save(QString::fromLatin1(name));
    return shot;
  }

  std::unique_ptr<qd::test::AppFixture> f_;
};

QD_APP_TEST_MAIN(RoadScreenshotTest)
#include "road_screenshot_test.moc"
