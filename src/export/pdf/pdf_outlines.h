#pragma once
// The outlines of the writer's rectangles, ovals and rounded rectangles, in
// one place for the content stream, which writes them as path operators, and
// for the drawing calls, which follow them with chords where a shape must be
// clipped.
//
// Each quarter of an ellipse (an oval, or a corner of a rounded rectangle) is
// one cubic curve whose control points sit on the tangents a quarter of the
// box (half the semi-axis) from the axis points: a factor of 0.5, not the
// 0.5523 of the usual circle fit. Points are computed in double precision
// from the single-precision operands and rounded to single precision; the
// box's far edges are single-precision sums.
//
// A Sink takes Move(x, y), Line(x, y) and Curve(x1, y1, x2, y2, x3, y3); the
// outline ends back at its start.

namespace qd::pdf {

// The rectangle with lower-left corner (x, y), counter-clockwise from that
// corner, each side one line.
template <class Sink>
void RectOutline(Sink& sink, float x, float y, float width, float height) {
  const float right = x + width;
  const float top = y + height;
  sink.Move(x, y);
  sink.Line(right, y);
  sink.Line(right, top);
  sink.Line(x, top);
  sink.Line(x, y);
}

// The ellipse inscribed in the box with lower-left corner (x, y), from the
// left end of its horizontal axis through the top, the right and the bottom.
template <class Sink>
void OvalOutline(Sink& sink, float x, float y, float width, float height) {
  const float x4 = x + width;
  const float y4 = y + height;
  const double w = width, h = height;
  const auto x1 = static_cast<float>(x + w * 0.25);
  const auto x2 = static_cast<float>(x + w * 0.5);
  const auto x3 = static_cast<float>(x + (w * 0.25) * 3);
  const auto y1 = static_cast<float>(y + h * 0.25);
  const auto y2 = static_cast<float>(y + h * 0.5);
  const auto y3 = static_cast<float>(y + (h * 0.25) * 3);
  sink.Move(x, y2);
  sink.Curve(x, y3, x1, y4, x2, y4);
  sink.Curve(x3, y4, x4, y3, x4, y2);
  sink.Curve(x4, y1, x3, y, x2, y);
  sink.Curve(x1, y, x, y1, x, y2);
}

// The rectangle with lower-left corner (x, y) whose corners are quarters of
// an ellipse arcWidth by arcHeight, clockwise from the top of the left side.
// Arcs larger than the rectangle are not reduced: the outline then crosses
// itself.
template <class Sink>
void RoundRectOutline(Sink& sink, float x, float y, float width, float height, float arcWidth,
                      float arcHeight) {
  const float x4 = x + width;
  const float y4 = y + height;
  const double a = arcWidth, b = arcHeight;
  const auto a1 = static_cast<float>(x + a * 0.25);
  const auto a2 = static_cast<float>(x + a * 0.5);
  const auto b1 = static_cast<float>(x4 - a * 0.25);
  const auto b2 = static_cast<float>(x4 - a * 0.5);
  const auto c1 = static_cast<float>(y + b * 0.25);
  const auto c2 = static_cast<float>(y + b * 0.5);
  const auto d1 = static_cast<float>(y4 - b * 0.25);
  const auto d2 = static_cast<float>(y4 - b * 0.5);
  sink.Move(x, d2);
  sink.Curve(x, d1, a1, y4, a2, y4);
  sink.Line(b2, y4);
  sink.Curve(b1, y4, x4, d1, x4, d2);
  sink.Line(x4, c2);
  sink.Curve(x4, c1, b1, y, b2, y);
  sink.Line(a2, y);
  sink.Curve(a1, y, x, c1, x, c2);
  sink.Line(x, d2);
}

}  // namespace qd::pdf
