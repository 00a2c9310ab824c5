// Paints small shape trees into an image and reads pixels back.

#include "main_window/shape_painter.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QtTest>
#include <cmath>
#include <limits>

#include "platform/shapes.h"

using qd::Shape;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QImage Paint(const Shape& tree, const QTransform* transform = nullptr) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  if (transform)
    qd::PaintShape(p, tree, *transform);
  else
    qd::PaintShape(p, tree);
  p.end();
  return image;
}

// A square from (x0, y0) to (x1, y1) as a figure, filled, without border.
Shape Square(double x0, double y0, double x1, double y1, qd::Colour fill, double opacity = 100) {
  Shape f = Shape::Figure(0, 0);
  f.AddPoint(x0, y0);
  f.AddPoint(x1, y0);
  f.AddPoint(x1, y1);
  f.AddPoint(x0, y1);
  f.fillColor = fill;
  f.fillOpacity = opacity;
  f.borderWidth = 0;
  return f;
}

bool White(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }

}  // namespace

class ShapePainterTest : public QObject {
  Q_OBJECT

 private slots:
  void filledFigure() {
    const QImage img = Paint(Square(20, 20, 60, 60, 0xFF0000));
    QCOMPARE(img.pixel(40, 40), qRgb(255, 0, 0));
    QVERIFY(White(img, 70, 40));
  }

  void groupOpacityIsNotMultipliedIntoItsMembers() {
    Shape g = Shape::Group();
    g.fillOpacity = 20;
    g.borderOpacity = 20;
    g.Append(Square(10, 10, 90, 90, 0x000000, 20));
    const QImage img = Paint(g);
    // Black at 20 % over white: 204. At the square of it, 4 %, it would be 245.
    QVERIFY(std::abs(qRed(img.pixel(50, 50)) - 204) <= 2);
  }

  void shapeThatIsNotFiniteIsSkipped() {
    Shape g = Shape::Group();
    Shape bad = Square(10, 10, 90, 90, 0x000000);
    bad.points[2].x = static_cast<float>(kNaN);
    g.Append(bad);
    Shape line = Shape::Curve(0, 50, kNaN, 50);
    line.borderWidth = 5;
    g.Append(line);
    Shape far = Square(10, 10, 90, 90, 0x000000);
    far.x = std::numeric_limits<double>::infinity();
    g.Append(far);
    Shape badGroup = Shape::Group();
    badGroup.y = kNaN;
    badGroup.Append(Square(10, 10, 90, 90, 0x000000));
    g.Append(badGroup);
    g.Append(Square(80, 80, 95, 95, 0x0000FF));  // a good member after them still draws

    const QImage img = Paint(g);
    QVERIFY(White(img, 50, 50));
    QVERIFY(White(img, 5, 50));
    QCOMPARE(img.pixel(88, 88), qRgb(0, 0, 255));
  }

  void widthsAndOpacitiesAreClampedWhenDrawn() {
    Shape g = Shape::Group();
    Shape negative = Shape::Curve(0, 20, 100, 20);
    negative.borderWidth = -4;
    g.Append(negative);
    Shape nanWidth = Shape::Curve(0, 30, 100, 30);
    nanWidth.borderWidth = kNaN;
    g.Append(nanWidth);
    g.Append(Square(10, 50, 40, 80, 0xFF0000, 250));  // drawn as 100
    g.Append(Square(60, 50, 90, 80, 0xFF0000, -30));  // drawn as 0
    const QImage img = Paint(g);
    QVERIFY(White(img, 50, 20));
    QVERIFY(White(img, 50, 30));
    QCOMPARE(img.pixel(25, 65), qRgb(255, 0, 0));
    QVERIFY(White(img, 75, 65));
  }

  void transparencyByteIsTheInverseOfAlpha() {
    const QImage img = Paint(Square(10, 10, 90, 90, 0x80000000));
    QVERIFY(std::abs(qRed(img.pixel(50, 50)) - 128) <= 2);
  }

  void borderAndPolylineAreDrawnUnfilledWhereAsked() {
    Shape g = Shape::Group();
    Shape path = Shape::Polyline(10, 10);
    const int corners[][2] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}};
    for (const auto& c : corners) path.AddPoint(c[0], c[1]);
    path.borderWidth = 3;
    path.fillColor = 0xFF0000;  // a polyline is never filled
    g.Append(path);
    const QImage img = Paint(g);
    QVERIFY(White(img, 50, 50));
    QCOMPARE(img.pixel(50, 10), qRgb(0, 0, 0));
  }

  void scalesOfGroupsAndTransforms() {
    // A group's scale acts about its position, the origin here.
    Shape g = Shape::Group();
    g.scale = 2;
    g.Append(Square(5, 5, 15, 15, 0x000000));
    QImage img = Paint(g);
    QCOMPARE(img.pixel(25, 25), qRgb(0, 0, 0));
    QVERIFY(White(img, 8, 8));
    QVERIFY(White(img, 32, 32));

    const QTransform t = QTransform::fromScale(3, 3);
    img = Paint(Square(5, 5, 15, 15, 0x00FF00), &t);
    QCOMPARE(img.pixel(40, 40), qRgb(0, 255, 0));
    QVERIFY(White(img, 12, 12));
  }

  void textStandsOnItsBaseline() {
    Shape t = Shape::Text("MMM", 20, 60, "DejaVu Sans", 30);
    t.bold = true;
    const QImage img = Paint(t);
    int above = 0;
    int below = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (!White(img, x, y)) {
          if (y < 60) ++above;
          if (y > 61) ++below;  // no descender: nothing clearly under the baseline
        }
    QVERIFY(above > 100);
    QCOMPARE(below, 0);
    QVERIFY(White(img, 15, 50));  // nothing left of the start
  }
};

QTEST_MAIN(ShapePainterTest)
#include "shape_painter_test.moc"
