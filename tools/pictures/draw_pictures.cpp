// Draws the program's pictures: the About logo, the cross-hair cursor and the
// desktop icon. The PNGs it writes are committed under src/app/resources and
// src/app/install; run it again only to change the pictures.
//
//   g++ -std=c++17 -fPIC tools/pictures/draw_pictures.cpp -o /tmp/draw_pictures $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw_pictures src/app/resources src/app/install
//
// The logo shows what the program teaches: a square with its inscribed circle,
// undeformed (dashed) and after one general shear step, with the principal
// axes of the strain ellipse.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <cstdio>

namespace {

// The step drawn: horizontal stretch a with shear term g, as the program
// applies it (y grows downward).
constexpr double kA = 1.3;
constexpr double kG = 0.55;

void DrawModel(QPainter& p, QPointF centre, double side) {
  const double h = side / 2;
  const QTransform step(kA, 0, -kG, 1 / kA, 0, 0);  // x' = a x - g y, y' = y / a
  const QTransform place = QTransform::fromTranslate(centre.x(), centre.y());

  QPen dashed(QColor(0x80, 0x80, 0x80), 1.2, Qt::DashLine);
  p.setPen(dashed);
  p.setBrush(Qt::NoBrush);
  p.setTransform(place);
  p.drawRect(QRectF(-h, -h, side, side));
  p.drawEllipse(QPointF(0, 0), h, h);

  // Deformed box and circle, drawn through the step so that the circle
  // becomes the strain ellipse.
  p.setTransform(step * place);
  QPen border(Qt::black, 1.4);
  border.setCosmetic(true);
  p.setPen(border);
  p.setBrush(QColor(0xB3, 0xB3, 0xB3, 110));
  p.drawRect(QRectF(-h, -h, side, side));
  p.setBrush(QColor(0x80, 0x00, 0x00, 90));
  p.drawEllipse(QPointF(0, 0), h, h);

  // Principal axes: eigenvectors of F F^T.
  const double a = kA, b = -kG, d = 1 / kA;
  const double m11 = a * a + b * b, m12 = b * d, m22 = d * d;
  const double mean = (m11 + m22) / 2;
  const double rad = std::sqrt((m11 - m22) * (m11 - m22) / 4 + m12 * m12);
  const double l1 = mean + rad, l2 = mean - rad;
  const double angle = 0.5 * std::atan2(2 * m12, m11 - m22);
  p.setTransform(place);
  QPen axis(QColor(0x80, 0x00, 0xFF, 150), 3.0);
  axis.setCapStyle(Qt::RoundCap);
  p.setPen(axis);
  const QPointF major(std::cos(angle) * std::sqrt(l1) * h * 1.12, std::sin(angle) * std::sqrt(l1) * h * 1.12);
  const QPointF minor(-std::sin(angle) * std::sqrt(l2) * h * 1.25, std::cos(angle) * std::sqrt(l2) * h * 1.25);
  p.drawLine(-major, major);
  p.drawLine(-minor, minor);

  // Two lines through the centre, coloured as the plot colours a lengthened
  // and a shortened line.
  p.setTransform(step * place);
  QPen red(QColor(0xFF, 0, 0), 1.6);
  red.setCosmetic(true);
  p.setPen(red);
  p.drawLine(QPointF(-h * 0.7, h * 0.7), QPointF(h * 0.7, -h * 0.7));
  QPen blue(QColor(0, 0, 0xFF), 1.6);
  blue.setCosmetic(true);
  p.setPen(blue);
  p.drawLine(QPointF(-h * 0.7, -h * 0.7), QPointF(h * 0.7, h * 0.7));
  p.resetTransform();
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

QImage Logo() {
  QImage image(256, 151, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawModel(p, QPointF(128, 75.5), 100);
  return image;
}

QImage Cursor() {
  // 17 x 17 with the hot spot at (8, 8): a black cross-hair with a white
  // rim so that it shows on the white canvas and on dark shapes alike, and a
  // small gap at the centre so the point under it stays visible.
  QImage image(17, 17, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  auto set = [&](int x, int y, QRgb c) {
    if (x >= 0 && x < 17 && y >= 0 && y < 17) image.setPixel(x, y, c);
  };
  const QRgb white = qRgba(255, 255, 255, 255), black = qRgba(0, 0, 0, 255);
  for (int i = 0; i < 17; ++i) {
    if (i >= 7 && i <= 9) continue;
    set(i, 7, white), set(i, 9, white), set(7, i, white), set(9, i, white);
  }
  for (int i = 0; i < 17; ++i) {
    if (i >= 7 && i <= 9) continue;
    set(i, 8, black), set(8, i, black);
  }
  set(6, 8, white), set(10, 8, white), set(8, 6, white), set(8, 10, white);
  return image;
}

QImage Icon() {
  QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
  p.fillPath(tile, QColor(0xFA, 0xFA, 0xF6));
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 3));
  p.drawPath(tile);
  DrawModel(p, QPointF(128, 128), 118);
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_pictures RESOURCE_DIR INSTALL_DIR\n");
    return 2;
  }
  const QString resources = QString::fromLocal8Bit(argv[1]);
  const QString install = QString::fromLocal8Bit(argv[2]);
  const bool ok = Save(Logo(), resources + "/QuendalorLogo.png") &&
                  Save(Cursor(), resources + "/crossCursImg.png") &&
                  Save(Icon(), install + "/quendalor.png");
  return ok ? 0 : 1;
}
