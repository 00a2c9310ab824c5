/*
 * Builds the manual's figures from a model set up by the program's own steps: FixtureModel adds
 * and places the objects on a canvas-sized observer, switches the Plot marks on and applies one
 * step of the chosen kind. BuildFigure parses the name, builds the plot or Mohr tree from that
 * model and frames it. BoundsOutput is driven by WalkShapes to find what a tree covers, and Framed
 * pads that box. FitInto and ScaledTree then map a framed tree onto a page box.
 */
#include "manual/figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/canvas_logic.h"
#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "model/add_objects.h"
#include "model/model_state.h"
#include "model/observer.h"
#include "model/single_step.h"
#include "model/start_values.h"
#include "model/strain_measures.h"

namespace qd::manual {

namespace {

// The plot canvas at its design size: the figures look as the window does.
constexpr int kCanvasWidth = kDesignCanvasSize.width;
constexpr int kCanvasHeight = kDesignCanvasSize.height;

enum class Fixture { Pure, Simple, General };

// The first session of the manual: box, circle, triangle and lines at 30 and
// -60 degrees, a square of 200 pixels dragged out about the canvas centre,
// every Plot layer on, then one step.
ModelState FixtureModel(Fixture kind) {
  ModelState m;
  // The observer stands in for the window at the design canvas size, so placing and the step see
  // the same canvas as the app.
  NullObserver window({kCanvasWidth, kCanvasHeight});
  ApplyStartValues(m, kCanvasWidth, kCanvasHeight);
  ObjectChoice choice;
  choice.box = choice.circle = choice.triangle = choice.lines = true;
  choice.angleTexts = {"30", "-60", "", ""};
  AddObjects(m, window, choice);
  // The placing drag spans 200 pixels each way, centred on the canvas centre.
  const int cx = kCanvasWidth / 2;
  const int cy = kCanvasHeight / 2;
  PlaceObjectsDrag(m, cx - 100, cy - 100, cx + 100, cy + 100);
  EndPlacing(m, window);
  for (MenuMark mark : {MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE, MenuMark::PlotParticlePaths,
                        MenuMark::PlotShowOriginalObjects})
    m.marks[mark] = true;

  // Pure is only the default; each fixture case sets the step kind together with its own ex, ey or
  // gam before ApplySingleStep uses them.
  StepKind step = StepKind::Pure;
  switch (kind) {
    case Fixture::Pure: {
      const Extensions e = PureShearFromMeasure(kHorizontalStretch, 1.5);
      m.ex = e.ex;
      m.ey = e.ey;
      break;
    }
    case Fixture::Simple:
      m.gam = 1.0;
      step = StepKind::Simple;
      break;
    case Fixture::General: {
      const GeneralShearValues v = CalcShears(0.5, 1.5, 1 / 1.5, ShearType::PureSimple);
      m.ex = v.ex;
      m.ey = v.ey;
      m.gam = v.gam;
      step = StepKind::General;
      break;
    }
  }
  ApplySingleStep(m, window, step);
  return m;
}

// Collects the extent of what a walk draws.
class BoundsOutput : public ShapeOutput {
 public:
  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override { Points(points, look); }
  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override { Points(points, look); }
  void Line(PointD from, PointD to, const ShapeLook& look) override { Points({from, to}, look); }
  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override {
    Points({{left, top}, {left + width, top + height}}, look);
  }
  // Example: size 10 with 5 characters gives width 30, a box from y-10 down to y+3.
  void Text(const TextRun& run) override {
    // No font metrics here: a generous estimate of a line of Helvetica.
    const double w = 0.6 * run.size * static_cast<double>(run.text.size());
    Add({run.x, run.y - run.size}, 0);
    Add({run.x + w, run.y + 0.3 * run.size}, 0);
  }

  std::optional<Box> Result() const {
    // With nothing drawn the minima stay +infinity and the maxima -infinity, so this test fails
    // and no box is returned.
    if (!(minX_ <= maxX_ && minY_ <= maxY_)) return std::nullopt;
    return Box{minX_, minY_, maxX_ - minX_, maxY_ - minY_};
  }

 private:
  void Points(const std::vector<PointD>& points, const ShapeLook& look) {
    // A stroked outline reaches half its width beyond its points, so each point is padded by that
    // much.
    const double half = look.stroked ? look.strokeWidth / 2 : 0;
    for (const PointD& p : points) Add(p, half);
  }
  void Add(PointD p, double pad) {
    minX_ = std::min(minX_, p.x - pad);
    minY_ = std::min(minY_, p.y - pad);
    maxX_ = std::max(maxX_, p.x + pad);
    maxY_ = std::max(maxY_, p.y + pad);
  }

  double minX_ = std::numeric_limits<double>::infinity();
  double minY_ = std::numeric_limits<double>::infinity();
  double maxX_ = -std::numeric_limits<double>::infinity();
  double maxY_ = -std::numeric_limits<double>::infinity();
};

std::optional<FigureTree> Framed(Shape tree) {
  const auto drawn = DrawnBounds(tree);
  if (!drawn) return std::nullopt;
  constexpr double kMargin = 12;
  Box b = *drawn;
  // A 12-unit margin on each side: a drawn box 100 wide becomes 124 wide, its left edge 12 further
  // left.
  b.left -= kMargin;
  b.top -= kMargin;
  b.width += 2 * kMargin;
  b.height += 2 * kMargin;
  return FigureTree{std::move(tree), b};
}

}  // namespace

const std::vector<std::string>& FigureNames() {
  static const std::vector<std::string> names{"plot-pure", "plot-simple", "plot-general",
                                              "mohr-pure", "mohr-simple", "mohr-general"};
  return names;
}

std::optional<FigureTree> BuildFigure(const std::string& name) {
  // Splits at the first dash only: "plot-pure" gives view "plot" and kind "pure", while
  // "plot-pure-x" has kind "pure-x" and yields nothing.
  const auto dash = name.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string view = name.substr(0, dash);
  const std::string kind = name.substr(dash + 1);
  Fixture fixture;
  if (kind == "pure")
    fixture = Fixture::Pure;
  else if (kind == "simple")
    fixture = Fixture::Simple;
  else if (kind == "general")
    fixture = Fixture::General;
  else
    return std::nullopt;
  const ModelState m = FixtureModel(fixture);
  if (view == "plot") return Framed(GetMyPlot(m));
  // Only the diagram's group of shapes is framed and returned.
  if (view == "mohr") return Framed(GetMyMohrCircle(m, kCanvasWidth, kCanvasHeight).group);
  return std::nullopt;
}

std::optional<Box> DrawnBounds(const Shape& tree) {
  BoundsOutput out;
  WalkShapes(tree, out);
  return out.Result();
}

Placement FitInto(const Box& from, const Box& to) {
  Placement p;
  // Example: from {0,0,200,100} into {0,0,100,100} gives scale min(0.5, 1) = 0.5, dx 0 and dy (100
  // - 50) / 2 = 25, centring the figure vertically.
  p.scale = std::min(to.width / from.width, to.height / from.height);
  p.dx = to.left + (to.width - from.width * p.scale) / 2 - from.left * p.scale;
  p.dy = to.top + (to.height - from.height * p.scale) / 2 - from.top * p.scale;
  return p;
}

Shape ScaledTree(Shape tree, double scale) {
  Shape group = Shape::Group();
  group.scale = scale;
  group.Append(std::move(tree));
  return group;
}

}  // namespace qd::manual
