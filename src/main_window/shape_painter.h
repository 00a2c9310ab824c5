#pragma once
// Paints a vector-shape tree with QPainter, antialiased. The screen canvases,
// printing and the clipboard all draw through here, so that what the model
// builds looks the same everywhere.
//
// How a tree is drawn:
// - Coordinates are taken as they are (model coordinates are canvas pixels);
//   an extra transform, for instance the scale of a printed page, is combined
//   with the painter's own.
// - A group draws its members in order, later over earlier. Its own border
//   and fill opacities are NOT applied to its members: each member draws at
//   its own opacities, so a faint group of equally faint members shows at
//   that opacity once, not at its square.
// - A shape's scale scales it about its own position: a group's scale
//   scales all its members about the group's position (the canvas origin for
//   every tree the program builds, as printing expects); a leaf's scale
//   scales its points, size or font about its position.
// - A shape with a coordinate, size or scale that is not finite is skipped,
//   with everything inside it; so is a figure or polyline of fewer than two
//   points and a text whose size is not positive.
// - Widths and opacities are clamped when drawn, the tree keeps its values:
//   a border width that is negative, zero or not finite draws no border at
//   all (never Qt's one-pixel cosmetic hairline); an opacity is held within
//   0..100 percent, a NaN opacity counting as 100.
// - Colours are 0xAARRGGBB with AA the transparency: alpha = 255 - AA, then
//   times the opacity.
// - Text uses the font name, the size in pixels, bold and italic; its
//   baseline starts at the position (left alignment), is centred on it or
//   ends at it. A text's colour is its fill colour at its fill opacity. Line
//   ends start new lines one line spacing lower; tabs are expanded.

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
