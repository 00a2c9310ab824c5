#pragma once
// Helpers for tests of the shape builders: deep comparison, a walk over a
// tree, and where a model to build from is placed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "model/start_values.h"
#include "platform/shapes.h"
#include "support/placed_model.h"

namespace qd::test {

// Every field of two trees, members included.
inline ::testing::AssertionResult SameShape(const Shape& a, const Shape& b,
                                            const std::string& where = "root") {
  auto fail = [&](const char* what) {
    return ::testing::AssertionFailure() << "shapes differ in " << what << " at " << where;
  };
  if (a.kind != b.kind) return fail("kind");
  if (a.x != b.x || a.y != b.y || a.scale != b.scale) return fail("position or scale");
  if (a.borderColor != b.borderColor || a.borderWidth != b.borderWidth ||
      a.borderOpacity != b.borderOpacity)
    return fail("border");
  if (a.fillColor != b.fillColor || a.fillOpacity != b.fillOpacity) return fail("fill");
  if (a.points.size() != b.points.size()) return fail("point count");
  for (std::size_t i = 0; i < a.points.size(); ++i)
    if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return fail("points");
  if (a.x2 != b.x2 || a.y2 != b.y2 || a.width != b.width || a.height != b.height)
    return fail("geometry");
  if (a.text != b.text || a.fontName != b.fontName || a.fontSize != b.fontSize ||
      a.bold != b.bold || a.italic != b.italic)
    return fail("text");
  if (a.children.size() != b.children.size()) return fail("member count");
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    auto r = SameShape(a.children[i], b.children[i], where + "/" + std::to_string(i));
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

// Calls f for the shape and every member below it, depth first.
inline void Walk(const Shape& s, const std::function<void(const Shape&)>& f) {
  f(s);
  for (const Shape& c : s.children) Walk(c, f);
}

inline std::vector<const Shape*> OfKind(const Shape& group, ShapeKind kind) {
  std::vector<const Shape*> out;
  for (const Shape& c : group.children)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

inline bool AllFinite(const Shape& tree) {
  bool ok = true;
  Walk(tree, [&](const Shape& s) { ok = ok && HasFiniteGeometry(s); });
  return ok;
}

inline double CurveLength(const Shape& c) { return std::hypot(c.x2 - c.x, c.y2 - c.y); }

// The start values and drawing styles every run starts with.
inline void SetStartValues(ModelState& m) { ApplyStartValues(m, 1247, 650); }

// Where a drag about the middle of the 1247 x 650 plot canvas places the
// objects: PlacedModel(angles, kCanvasCentre, radius) is the model with box,
// circle (radius `radius`), triangle and lines, step 0 recorded.
inline const Vertex kCanvasCentre{623, 325};

// The nine marks of the Plot menu's layers.
inline const std::vector<MenuMark> kPlotLayerMarks = {
    MenuMark::PlotBox,           MenuMark::PlotCircle, MenuMark::PlotTriangle,
    MenuMark::PlotLines,         MenuMark::PlotFossil, MenuMark::PlotPrincipalAxes,
    MenuMark::PlotLNFE,          MenuMark::PlotParticlePaths,
    MenuMark::PlotShowOriginalObjects};

inline void CheckAll(ModelState& m) {
  for (MenuMark k : kPlotLayerMarks) m.marks[k] = true;
}

}  // namespace qd::test
