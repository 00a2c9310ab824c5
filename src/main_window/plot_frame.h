#pragma once
// Paints the plot canvas's frames fast enough for an animation, with the very
// pixels of drawing the whole plot straight onto the canvas.
//
// The ground picture. The white ground with the undeformed objects on it is
// kept as a picture: no step moves the undeformed objects, yet they are as
// many outlines again as the deformed ones. A frame starts from the picture
// and draws only the other layers over it; undeformed objects too few to
// cost more than the picture's copy are drawn into the frame on white
// instead, and no picture is kept. The picture is drawn again
// whenever it would show anything else: it remembers the very tree it was
// drawn from and the pixels it was drawn for (the target image's size,
// format and pixel ratio, the canvas's place and size in it, font,
// resolution, direction), and any difference, whatever changed it (a model
// opened, placed, reverted, rescaled or rotated, a style, a check mark, a
// resize, another screen), draws it afresh. No command has to say that it
// changed the ground.
//
// The frame's own thread. The frame is drawn into an image of its own on a
// thread of Qt's global pool while the window waits (ui_platform/
// paint_thread.h: there the raster engine blends inline instead of handing
// thousands of blends a frame to the pool), and copied onto the canvas.
//
// Frames stand in only where they give the very pixels of drawing the tree
// straight onto the canvas: a raster painter on an image (a window's backing
// store, a rendered image) at a whole pixel ratio, the canvas on whole device
// pixels. A printer, a PDF or SVG writer, or a fractional screen get the tree
// itself. And only where they pay: a light plot (a few objects, a blank
// canvas) costs less drawn straight than a frame's fill, copy and hand-off,
// and is drawn straight; a repaint costs what it cost before frames.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/shapes.h"

class QPainter;
class QWidget;

namespace qd {

class PlotFrame {
 public:
  // Paints, within `area` of `canvas` (its paint event's rectangle), the
  // white ground with `originals` on it and `over` over them, through the
  // canvas's painter `g`, covering the area. False, painting nothing, where
  // that cannot give the pixels of drawing the trees straight onto the
  // canvas, or where the trees are so light that drawing them straight costs
  // less than a frame: the caller then paints the ground and the trees
  // itself, and the pictures are let go.
  bool Paint(QPainter& g, const QWidget& canvas, const QRect& area, const Shape& originals, const Shape& over);

  // Lets the pictures go (their memory too); the next Paint draws afresh.
  void Clear();

  // How many times the ground picture has been drawn, and how many frames.
  int GroundDraws() const { return groundDraws_; }
  int FrameDraws() const { return frameDraws_; }

 private:
  // What the pictures' pixels depend on besides the trees.
  struct Look {
    QSize target;  // the image painted into, in device pixels
    qreal ratio = 0;
    QImage::Format format = QImage::Format_Invalid;
    QPoint offset;  // of the canvas in that image, in device pixels
    QSize canvas;
    int dpiX = 0;
    int dpiY = 0;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const Look& o) const {
      return target == o.target && ratio == o.ratio && format == o.format && offset == o.offset &&
             canvas == o.canvas && dpiX == o.dpiX && dpiY == o.dpiY && font == o.font && direction == o.direction;
    }
  };

  // An image like the target, white; null when there is no memory for it.
  static QImage Blank(const Look& look);
  // A painter on `image` that draws the canvas's pixels where the target has
  // them, clipped to `clip` (canvas pixels), as the canvas's painter starts.
  static void Prepare(QPainter& p, const Look& look, const QRect& clip);
  // The part `area` (canvas pixels) of an image like the target, in its
  // device pixels.
  static QRect DevicePart(const Look& look, const QRect& area);
  // Lets the ground picture go, and the tree it was drawn from.
  void DropGround();
  // Draws the frame's `area`: the ground picture's part, drawn anew first if
  // it is out of date, when `withGround`, else white ground and `originals`;
  // then `over`. False when there is no memory for the pictures.
  bool Compose(const Look& look, const QRect& area, const Shape& originals, const Shape& over, bool withGround);

  QImage ground_;
  Look groundLook_;
  Shape groundShown_;  // the tree the ground picture was drawn from
  int groundDraws_ = 0;
  int frameDraws_ = 0;
  QImage frame_;  // the last frame, its `area` part valid
};

}  // namespace qd
