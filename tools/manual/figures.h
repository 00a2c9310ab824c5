#pragma once
// The manual's figures, drawn by the program's own builders: the plot and the
// Mohr circle diagram of three fixture models, placed and deformed by the
// same code that the menus and dialogs run (Add Objects, the placing drag,
// one pure, simple or general shear step), with every Plot layer switched on.

#include <optional>
#include <string>
#include <vector>

#include "platform/shape_walk.h"
#include "platform/shapes.h"

namespace qd::manual {

struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct FigureTree {
  Shape tree;    // in canvas pixels
  Box bounds;    // what the tree draws, with a small margin
};

// The names the manual's "[figure NAME]" may use.
const std::vector<std::string>& FigureNames();

// The figure of that name; nothing for a name that is not one of them.
std::optional<FigureTree> BuildFigure(const std::string& name);

// The box that the primitives of a tree cover (texts by an estimate of their
// extent), or nothing when the tree draws nothing.
std::optional<Box> DrawnBounds(const Shape& tree);

// How a figure of bounds `from` (tree units) is drawn into the page box `to`
// (points): scaled by `scale` about the tree's origin, then shifted by
// (dx, dy), keeping its aspect and centring what is left over.
struct Placement {
  double scale = 1;
  double dx = 0;
  double dy = 0;
};
Placement FitInto(const Box& from, const Box& to);

// The tree inside a group that scales it about the origin: the shape walk
// then scales every point, border width and text size of it.
Shape ScaledTree(Shape tree, double scale);

}  // namespace qd::manual
