/*
 * A widget painting one colour inside a two-pixel bevel, which opens the colour picker when a left
 * press is released. The press sets pressed_ and repaints the bevel sunk. The release clears
 * pressed_, paints raised at once, and then asks the dialog seam for a colour. A valid choice
 * becomes the fill and is emitted through picked.
 */
#include "inspector/colour_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "main_window/shape_painter.h"
#include "model/style_edits.h"
#include "ui_platform/seam.h"

namespace qd {

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {
  // Clicking the swatch never takes keyboard focus.
  setFocusPolicy(Qt::NoFocus);
}

void ColourSwatch::SetFill(Colour colour) {
  // Setting the same colour schedules no repaint.
  if (fill_ == colour) return;
  fill_ = colour;
  update();
}

QColor ColourSwatch::TopLeftColor() const {
  // The pressed state swaps light and dark, sinking the bevel.
  return palette().color(pressed_ ? QPalette::Dark : QPalette::Light);
}

QColor ColourSwatch::BottomRightColor() const {
  return palette().color(pressed_ ? QPalette::Light : QPalette::Dark);
}

void ColourSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect all = rect();
  p.fillRect(all, ToQColor(fill_, 100));
  const int w = all.width();
  const int h = all.height();
  const int b = kBorderWidth;
  // Top and left edges, then bottom and right; the corners where they meet
  // are split along the diagonal as a bevel is.
  p.setPen(Qt::NoPen);
  p.setBrush(TopLeftColor());
  // With w = 20, h = 10, b = 2, this polygon is the top strip plus the left strip, its ends cut
  // diagonally at (18,2) and (2,8).
  p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w - b, b), QPoint(b, b), QPoint(b, h - b), QPoint(0, h)}));
  p.setBrush(BottomRightColor());
  p.drawPolygon(QPolygon({QPoint(w, h), QPoint(0, h), QPoint(b, h - b), QPoint(w - b, h - b), QPoint(w - b, b), QPoint(w, 0)}));
}

void ColourSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = true;
  update();
  event->accept();
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // A release with no press on this swatch before it is passed on.
  if (event->button() != Qt::LeftButton || !pressed_) {
    event->ignore();
    return;
  }
  event->accept();
  // Raised again before the picker comes up, whatever the user then does.
  pressed_ = false;
  // repaint paints immediately instead of scheduling, so the raised look is drawn before the
  // picker is asked.
  repaint();
  const QColor shown = ToQColor(fill_, 100);
  const std::optional<QColor> chosen = Seam().SelectColor(shown, QStringLiteral("Select a Color"));
  if (!chosen || !chosen->isValid()) return;
  const QColor rgb = chosen->toRgb();
  SetFill(PickedColour(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha()));
  // Emitted after every valid pick, even when the colour is unchanged.
  emit picked(fill_);
}

}  // namespace qd
