#include "platform/shape_walk.h"

#include <algorithm>
#include <cmath>

namespace qd {

namespace {

// The uniform scale and shift that the scales of the shapes around a shape
// add up to: a point p of the shape lands at factor * p + (dx, dy).
struct Placement {
  double factor = 1;
  double dx = 0;
  double dy = 0;

  PointD Map(double x, double y) const { return {factor * x + dx, factor * y + dy}; }

  // This placement followed by a scale of `scale` about (cx, cy), given in
  // the shape's own coordinates: p -> scale * (p - c) + c, then this one.
  Placement ScaledAbout(double cx, double cy, double scale) const {
    return {factor * scale, factor * (1 - scale) * cx + dx, factor * (1 - scale) * cy + dy};
  }
};

// The colour without its transparency byte, and that byte folded into the
// opacity: alpha (255 - AA) / 255 times the clamped opacity.
double OpacityOf(Colour colour, double percent) {
  return ClampOpacity(percent) * (255 - ColourTransparency(colour)) / 255.0;
}
Colour Opaque(Colour colour) { return colour & 0x00FFFFFFu; }

class Walker {
 public:
  explicit Walker(ShapeOutput& out) : out_(out), cuts_(out.Shown(shown_)) {}

  void Draw(const Shape& s, const Placement& outer) {
    if (!HasFiniteGeometry(s)) return;
    const Placement place = s.scale == 1.0 ? outer : outer.ScaledAbout(s.x, s.y, s.scale);
    // Scales that multiply past the range of a double place nothing.
    if (!std::isfinite(place.factor) || !std::isfinite(place.dx) || !std::isfinite(place.dy)) return;
    switch (s.kind) {
      case ShapeKind::Group:
        for (const Shape& child : s.children) Draw(child, place);
        return;
      case ShapeKind::Figure:
        if (s.points.size() < 2) return;
        if (!SetLook(s, place, true)) return;
        MapPoints(s, place);
        if (const ClipBox box = Box(); !cuts_ || ContainsAll(box, buffer_)) {
          out_.Polygon(buffer_, look_);
        } else {
          ClipPolygon(buffer_, box, clipped_);
          if (clipped_.size() >= 3) out_.Polygon(clipped_, look_);
        }
        return;
      case ShapeKind::Polyline:
        if (s.points.size() < 2) return;
        if (!SetLook(s, place, false)) return;
        MapPoints(s, place);
        if (const ClipBox box = Box(); !cuts_ || ContainsAll(box, buffer_)) {
          out_.Polyline(buffer_, look_);
        } else {
          ClipPolyline(buffer_, box, pieces_);
          for (const std::vector<PointD>& piece : pieces_) out_.Polyline(piece, look_);
        }
        return;
      case ShapeKind::Curve: {
        if (!SetLook(s, place, false)) return;
        PointD from = place.Map(s.x, s.y), to = place.Map(s.x2, s.y2);
        if (!cuts_ || ClipSegment(from, to, Box())) out_.Line(from, to, look_);
        return;
      }
      case ShapeKind::Oval: {
        if (!SetLook(s, place, true)) return;
        const double w = std::abs(s.width) * place.factor;
        const double h = std::abs(s.height) * place.factor;
        const PointD centre = place.Map(s.x, s.y);
        const double left = centre.x - w / 2, top = centre.y - h / 2;
        if (cuts_ && !Box().Meets(ClipBounds{left, top, left + w, top + h})) return;
        out_.Ellipse(left, top, w, h, look_);
        return;
      }
      case ShapeKind::Text:
        DrawText(s, place);
        return;
    }
  }

 private:
  // The clip box for the shape whose look is look_.
  ClipBox Box() const { return AreaClipBox(shown_, look_.stroked ? look_.strokeWidth : 0); }

  // Sets look_ for the shape; false when it shows nothing.
  bool SetLook(const Shape& s, const Placement& place, bool fillable) {
    look_ = ShapeLook{};
    const double width = s.borderWidth * place.factor;
    const double strokeOpacity = OpacityOf(s.borderColor, s.borderOpacity);
    if (std::isfinite(width) && width > 0 && strokeOpacity > 0) {
      look_.stroked = true;
      look_.strokeColour = Opaque(s.borderColor);
      look_.strokeOpacity = strokeOpacity;
      look_.strokeWidth = std::min(width, kMaxStrokeWidth);
    }
    const double fillOpacity = OpacityOf(s.fillColor, s.fillOpacity);
    if (fillable && fillOpacity > 0) {
      look_.filled = true;
      look_.fillColour = Opaque(s.fillColor);
      look_.fillOpacity = fillOpacity;
    }
    return look_.stroked || look_.filled;
  }

  void MapPoints(const Shape& s, const Placement& place) {
    buffer_.resize(s.points.size());
    PointD* out = buffer_.data();
    for (const PointF& p : s.points) *out++ = place.Map(s.x + p.x, s.y + p.y);
  }

  void DrawText(const Shape& s, const Placement& place) {
    const double size = s.fontSize * place.factor;
    if (s.text.empty() || !std::isfinite(size) || size <= 0) return;
    const double opacity = OpacityOf(s.fillColor, s.fillOpacity);
    if (opacity <= 0) return;
    TextRun run;
    run.text = s.text;
    const PointD at = place.Map(s.x, s.y);
    run.x = at.x;
    run.y = at.y;
    run.fontName = s.fontName;
    run.size = size;
    run.bold = s.bold;
    run.italic = s.italic;
    run.colour = Opaque(s.fillColor);
    run.opacity = opacity;
    out_.Text(run);
  }

  ShapeOutput& out_;
  ClipBounds shown_;
  const bool cuts_;  // the output said what it shows
  ShapeLook look_;
  std::vector<PointD> buffer_;
  std::vector<PointD> clipped_;
  std::vector<std::vector<PointD>> pieces_;
};

}  // namespace

double ClampOpacity(double percent) {
  if (std::isnan(percent)) return 100;
  return std::clamp(percent, 0.0, 100.0);
}

void WalkShapes(const Shape& root, ShapeOutput& output) { Walker(output).Draw(root, Placement{}); }

}  // namespace qd
