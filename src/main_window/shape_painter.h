#pragma once
// Paints a vector-shape tree with QPainter, antialiased: the QPainter output
// of the one shape walk (platform/shape_walk.h), which holds the rules of how
// a tree looks. The screen canvases, the band picture, printing and the
// clipboard all draw through here.
//
// What this output adds to the walk's rules:
// - Coordinates are taken as they are (model coordinates are canvas pixels);
//   an extra transform, for instance the scale of a printed page, is combined
//   with the painter's own.
// - Borders have flat caps; a figure's corners are mitred, a polyline's
//   joints round.
// - Text uses the font name, the size in whole pixels, bold and italic; its
//   baseline starts at the position. Line ends start new lines one line
//   spacing lower; tabs are expanded. It is laid out left to right whatever
//   the painter's layout direction, so that "-0.5" reads so in a
//   right-to-left layout too and each run ends where the builder placed it.

#include <QColor>

#include "platform/shapes.h"

class QPainter;
class QTransform;

namespace qd {

void PaintShape(QPainter& painter, const Shape& shape);
void PaintShape(QPainter& painter, const Shape& shape, const QTransform& transform);

// The colour at an opacity in percent (clamped to 0..100, NaN as 100).
QColor ToQColor(Colour colour, double opacityPercent);

}  // namespace qd
