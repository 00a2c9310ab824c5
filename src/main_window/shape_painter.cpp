#include "main_window/shape_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace qd {

namespace {

double ClampOpacity(double percent) {
  if (std::isnan(percent)) return 100;
  return std::clamp(percent, 0.0, 100.0);
}

class TreePainter {
 public:
  explicit TreePainter(QPainter& p) : p_(p) {}

  void Draw(const Shape& s) {
    if (!HasFiniteGeometry(s)) return;
    if (s.scale != 1.0) {
      p_.save();
      p_.translate(s.x, s.y);
      p_.scale(s.scale, s.scale);
      p_.translate(-s.x, -s.y);
      DrawUnscaled(s);
      p_.restore();
    } else {
      DrawUnscaled(s);
    }
  }

 private:
  void DrawUnscaled(const Shape& s) {
    switch (s.kind) {
      case ShapeKind::Group:
        for (const Shape& child : s.children) Draw(child);
        return;
      case ShapeKind::Figure:
        if (s.points.size() < 2) return;
        if (!SetLook(s)) return;
        FillBuffer(s);
        p_.drawPolygon(buffer_);
        return;
      case ShapeKind::Polyline:
        if (s.points.size() < 2) return;
        if (!SetPen(s, Qt::RoundJoin)) return;
        p_.setBrush(Qt::NoBrush);
        FillBuffer(s);
        p_.drawPolyline(buffer_);
        return;
      case ShapeKind::Curve:
        if (!SetPen(s, Qt::MiterJoin)) return;
        p_.drawLine(QPointF(s.x, s.y), QPointF(s.x2, s.y2));
        return;
      case ShapeKind::Oval:
        if (!SetLook(s)) return;
        p_.drawEllipse(QPointF(s.x, s.y), s.width / 2, s.height / 2);
        return;
      case ShapeKind::Rectangle:
        if (!SetLook(s)) return;
        p_.drawRect(QRectF(s.x - s.width / 2, s.y - s.height / 2, s.width, s.height));
        return;
      case ShapeKind::Text:
        DrawText(s);
        return;
    }
  }

  // Sets pen and fill; false when the shape shows neither.
  bool SetLook(const Shape& s) {
    const bool border = SetPen(s, Qt::MiterJoin);
    const bool fill = SetBrush(s);
    return border || fill;
  }

  // Sets the border pen; false when the shape has no visible border.
  bool SetPen(const Shape& s, Qt::PenJoinStyle join) {
    const double width = s.borderWidth;
    const double opacity = ClampOpacity(s.borderOpacity);
    if (!(std::isfinite(width) && width > 0) || opacity <= 0) {
      p_.setPen(Qt::NoPen);
      return false;
    }
    p_.setPen(QPen(ToQColor(s.borderColor, opacity), width, Qt::SolidLine, Qt::FlatCap, join));
    return true;
  }

  // Sets the fill; false when the shape has no visible fill.
  bool SetBrush(const Shape& s) {
    const double opacity = ClampOpacity(s.fillOpacity);
    if (opacity <= 0) {
      p_.setBrush(Qt::NoBrush);
      return false;
    }
    p_.setBrush(ToQColor(s.fillColor, opacity));
    return true;
  }

  void FillBuffer(const Shape& s) {
    buffer_.resize(static_cast<qsizetype>(s.points.size()));
    QPointF* out = buffer_.data();
    for (const PointF& pt : s.points) *out++ = QPointF(s.x + pt.x, s.y + pt.y);
  }

  void DrawText(const Shape& s) {
    if (s.text.empty() || !std::isfinite(s.fontSize) || s.fontSize <= 0) return;
    const double opacity = ClampOpacity(s.fillOpacity);
    if (opacity <= 0) return;

    QFont font(QString::fromStdString(s.fontName));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(s.fontSize))));
    font.setBold(s.bold);
    font.setItalic(s.italic);
    p_.setFont(font);
    p_.setPen(ToQColor(s.fillColor, opacity));
    p_.setBrush(Qt::NoBrush);

    const QString text = QString::fromUtf8(s.text.data(), static_cast<qsizetype>(s.text.size()));
    const bool plain = s.align == TextAlign::Default || s.align == TextAlign::Left;
    if (plain && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'))) {
      p_.drawText(QPointF(s.x, s.y), text);
      return;
    }

    const QFontMetricsF fm(font, p_.device());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextDontClip |
                      Qt::TextSingleLine;
    double baseline = s.y;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const double width = fm.boundingRect(QRectF(), flags, line).width();
      double left = s.x;
      if (s.align == TextAlign::Center) left -= width / 2;
      if (s.align == TextAlign::Right) left -= width;
      p_.drawText(QRectF(left, baseline - fm.ascent(), width + 1, fm.height()), flags, line);
      baseline += fm.lineSpacing();
    }
  }

  QPainter& p_;
  QPolygonF buffer_;
};

}  // namespace

QColor ToQColor(Colour colour, double opacityPercent) {
  const double alpha = (255 - ColourTransparency(colour)) * ClampOpacity(opacityPercent) / 100;
  return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour),
                static_cast<int>(std::lround(alpha)));
}

void PaintShape(QPainter& painter, const Shape& shape) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  TreePainter(painter).Draw(shape);
  painter.restore();
}

void PaintShape(QPainter& painter, const Shape& shape, const QTransform& transform) {
  painter.save();
  painter.setTransform(transform, true);
  PaintShape(painter, shape);
  painter.restore();
}

}  // namespace qd
