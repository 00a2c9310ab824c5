#pragma once
// A drawing surface of the main window (the plot canvas Canvas1 and the Mohr
// canvas MohrCanvas). It paints a white ground and then whatever its paint
// hook draws; its mouse events go to hooks the window sets, with the rules the
// window's handlers expect: a press is claimed when the press hook returns
// true, and only a claimed press brings its drags and its release; moves with
// no button down are reported as moves. The pointer turns into the
// cross-hair over the canvas.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <functional>

class QPainter;

namespace qd {

class Canvas : public QWidget {
  Q_OBJECT

 public:
  explicit Canvas(QWidget* parent = nullptr);

  std::function<void(QPainter&)> onPaint;               // after the white ground
  std::function<bool(int x, int y)> onMouseDown;        // true claims the press
  std::function<void(int x, int y)> onMouseDrag;
  std::function<void(int x, int y)> onMouseUp;
  std::function<void(int x, int y)> onMouseMove;

  // While onPaint runs: the bounding rectangle of what this paint repaints.
  QRect PaintArea() const { return paintArea_; }

  // Leaves the white ground to onPaint, which then paints every pixel of
  // the paint area itself, with FillGround where it needs the ground: a
  // paint that covers the area with a picture of its own skips a fill that
  // nothing would show.
  void LeaveGroundToPaint() { groundLeft_ = true; }
  void FillGround(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  bool claimed_ = false;
  bool groundLeft_ = false;
  QRect paintArea_;
};

// A picture of a canvas is painted as the canvas paints itself, so that it
// has the canvas's very pixels. CanvasImage: `pixels` device pixels at
// `ratio`, with the canvas's resolution (`dpiX`, `dpiY`, which size its
// texts), on the canvas's white ground; null when there is no memory for it.
// SetCanvasResolution: gives an image the canvas's pixel ratio and
// resolution, as CanvasImage does. StartAsCanvas: the painter begins as the
// canvas's own does, with its font and direction and a black pen.
QImage CanvasImage(QSize pixels, qreal ratio, QImage::Format format, int dpiX, int dpiY);
void SetCanvasResolution(QImage& image, qreal ratio, int dpiX, int dpiY);
void StartAsCanvas(QPainter& p, const QFont& font, Qt::LayoutDirection direction);

}  // namespace qd
