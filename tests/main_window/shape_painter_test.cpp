// Paints small shape trees into an image and reads pixels back. The drawing
// rules themselves are tested on the shape walk; this checks that the QPainter
// output turns the walk's primitives into the right pixels.

#include "main_window/shape_painter.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QtTest>
#include <cmath>
#include <optional>

#include "platform/shapes.h"
#include "support/shape_fixtures.h"
#include "ui_support/app_test_main.h"

using qd::Shape;

namespace {

QImage Paint(const Shape& tree, const QTransform* transform = nullptr,
             std::optional<Qt::LayoutDirection> direction = std::nullopt) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  if (direction) p.setLayoutDirection(*direction);
  if (transform)
    qd::PaintShape(p, tree, *transform);
  else
    qd::PaintShape(p, tree);
  p.end();
  return image;
}

// A square from (x0, y0) to (x1, y1) as a figure, filled, without border.
Shape Square(double x0, double y0, double x1, double y1, qd::Colour fill, double opacity = 100) {
  Shape f = qd::test::SquareFigure(x0, y0, x1, y1);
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
  void cleanup() { QApplication::setLayoutDirection(Qt::LeftToRight); }

  void filledFigure() {
    const QImage img = Paint(Square(20, 20, 60, 60, 0xFF0000));
    QCOMPARE(img.pixel(40, 40), qRgb(255, 0, 0));
    QVERIFY(White(img, 70, 40));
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

  // Shapes whose far points lie at 1e20, as after extreme steps, keep their
  // thick borders as bands of even width across the picture, also under a
  // transformation: a border of 12 pixels around a flattened box, a chain
  // and a line of 6.
  void farPointsKeepThickBordersEven() {
    const double far = 1e20;
    Shape box = qd::test::SquareFigure(-far, 70 - 1e-6, far, 70 + 1e-6);
    box.borderWidth = 12;
    Shape chain = Shape::Polyline(0, 0);
    chain.AddPoint(-far, 20);
    chain.AddPoint(far, 20);
    chain.borderWidth = 6;
    Shape line = Shape::Curve(45, -far, 45, far);
    line.borderWidth = 6;
    Shape g = Shape::Group();
    g.Append(box);
    g.Append(chain);
    g.Append(line);
    const QTransform shift = QTransform::fromTranslate(10, 0);
    for (const QTransform* transform : {static_cast<const QTransform*>(nullptr), &shift}) {
      const QImage img = Paint(g, transform);
      const int dx = transform ? 10 : 0;
      for (int x : {0, 20, 80, 99}) {
        if (std::abs(x - 45 - dx) <= 4) continue;
        QCOMPARE(img.pixel(x, 65), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(x, 75), qRgb(0, 0, 0));
        QVERIFY(White(img, x, 62));
        QVERIFY(White(img, x, 78));
        QCOMPARE(img.pixel(x, 20), qRgb(0, 0, 0));
        QVERIFY(White(img, x, 15));
        QVERIFY(White(img, x, 25));
      }
      for (int y : {0, 40, 99}) {
        QCOMPARE(img.pixel(45 + dx, y), qRgb(0, 0, 0));
        QVERIFY(White(img, 40 + dx, y));
        QVERIFY(White(img, 50 + dx, y));
      }
    }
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

  // In a right-to-left layout (-reverse) the Mohr diagram's tick label -0.5
  // showed as "0.5-": a painter takes the layout's direction, on a canvas
  // from the widget and on an image or a printer from the application, and
  // in a right-to-left paragraph the bidi rules move a leading minus (and a
  // sentence's closing full stop) to the other end. The builders place each
  // run by the start of its baseline for left-to-right advance, so a run
  // draws the same ink in either direction.
  void textRunsReadLeftToRightInEveryDirection_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("negative tick") << QStringLiteral("-0.5");
    QTest::newRow("lines") << QStringLiteral("-1\n-0.5");
    QTest::newRow("sentence") << QStringLiteral("Lost.");
  }

  void textRunsReadLeftToRightInEveryDirection() {
    QFETCH(QString, text);
    const Shape run = Shape::Text(text.toStdString(), 10, 40, "DejaVu Sans", 16);
    const QImage leftToRight = Paint(run, nullptr, Qt::LeftToRight);
    QVERIFY(leftToRight != Paint(Shape::Group()));
    QVERIFY(Paint(run, nullptr, Qt::RightToLeft) == leftToRight);
    // A painter that starts with the application's direction.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QVERIFY(Paint(run) == leftToRight);
  }
};

QD_QT_TEST_MAIN(ShapePainterTest, QApplication)
#include "shape_painter_test.moc"
