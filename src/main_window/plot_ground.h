#pragma once
// The plot canvas's ground kept as a picture: the white ground with the
// undeformed objects drawn on it. No step moves the undeformed objects, yet
// they are as many outlines again as the deformed ones; during an animation
// they would be drawn anew at every frame. The canvas draws the picture and
// then only the deformed layers over it.
//
// The picture is made again whenever it would show anything else: it
// remembers the very tree it was drawn from and the canvas's pixels (size,
// pixel ratio, pixel format, resolution, font, direction), and any
// difference, whatever changed it (a model opened, placed, reverted,
// rescaled or rotated, a style, a check mark, a resize, another screen),
// draws it afresh. No command has to say that it changed the ground.
//
// The picture stands in only where it gives the very pixels of drawing the
// tree straight onto the canvas: a raster painter on an image (a window's
// backing store, a rendered image) at a whole pixel ratio and whole device
// pixels. A printer, a PDF or SVG writer, or a fractional screen get the
// tree itself.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>

#include "platform/shapes.h"

class QPainter;
class QWidget;

namespace qd {

class PlotGround {
 public:
  // Paints the ground with `originals` on it over the whole of `canvas`,
  // whose painter `g` is, from the picture (drawn first when out of date).
  // False, painting nothing, where the picture cannot stand in: the caller
  // then paints the tree itself.
  bool Paint(QPainter& g, const QWidget& canvas, const Shape& originals);

  // Lets the picture go (its memory too); the next Paint draws it afresh.
  void Clear();

  // How many times the picture has been drawn.
  int Draws() const { return draws_; }

 private:
  // What the picture's pixels depend on besides the tree.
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

  QImage picture_;
  Look look_;
  Shape shown_;  // the tree the picture was drawn from
  int draws_ = 0;
};

}  // namespace qd
