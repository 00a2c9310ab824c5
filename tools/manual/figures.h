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

// Passes every primitive on to `inner` scaled by `scale` and then shifted by
// (dx, dy): a figure drawn into a box of the page. Widths and text sizes
// scale with it.
class PlacedOutput : public ShapeOutput {
 public:
  PlacedOutput(ShapeOutput& inner, double scale, double dx, double dy)
      : inner_(inner), scale_(scale), dx_(dx), dy_(dy) {}

  // Maps `from` (in tree units) into `to` (in page units), keeping the
  // aspect and centring what is left over.
  static PlacedOutput Fit(ShapeOutput& inner, const Box& from, const Box& to);

  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override;
  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override;
  void Line(PointD from, PointD to, const ShapeLook& look) override;
  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override;
  void Text(const TextRun& run) override;

  double scale() const { return scale_; }

 private:
  PointD Map(PointD p) const { return {p.x * scale_ + dx_, p.y * scale_ + dy_}; }
  std::vector<PointD> Map(const std::vector<PointD>& points) const;
  ShapeLook Scaled(ShapeLook look) const;

  ShapeOutput& inner_;
  double scale_;
  double dx_;
  double dy_;
};

}  // namespace qd::manual
