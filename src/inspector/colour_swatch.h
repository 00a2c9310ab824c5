#pragma once
// ColourSwatch: a small rectangle filled with one colour and framed by a
// two-pixel bevel, so that it looks like a raised button. A press gives it
// the pressed look; the release (wherever the pointer then is) raises it
// again, and only then opens the colour picker through the dialog seam,
// offering the shown colour with the prompt "Select a Color". A chosen colour
// becomes the fill and is reported by `picked`; a cancelled pick changes
// nothing and reports nothing.
//
// The swatch never reads the model: its owner sets the fill it shows and
// writes the picked colour where it belongs.

#include <QColor>
#include <QWidget>

#include "platform/shapes.h"

namespace qd {

class ColourSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit ColourSwatch(QWidget* parent = nullptr);

  // The colour shown, in the model's form (0xAARRGGBB, AA the transparency).
  Colour Fill() const { return fill_; }
  void SetFill(Colour colour);

  bool Pressed() const { return pressed_; }
  static constexpr int kBorderWidth = 2;
  // The bevel: top and left edges, bottom and right edges. Raised is light
  // over dark, pressed the other way round.
  QColor TopLeftColor() const;
  QColor BottomRightColor() const;

 signals:
  void picked(qd::Colour colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Colour fill_ = 0;
  bool pressed_ = false;
};

}  // namespace qd
