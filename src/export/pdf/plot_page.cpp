#include "export/pdf/plot_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clip_geometry.h"
#include "platform/math_constants.h"
#include "export/pdf/pdf_file.h"
#include "platform/shape_walk.h"

namespace qd {

namespace {

constexpr Colour kWhite = 0x00FFFFFF;
constexpr Colour kBlack = 0x00000000;

// Segments for an oval of the given larger radius: enough that no chord
// strays more than 0.05 px (kFlatness) from the curve, so small dots
// stay small in the file and large circles stay round.
int OvalSegments(double radius) {
  constexpr int kFewest = 12, kMost = 720;
  if (!(radius > kFlatness)) return kFewest;
  const double n = std::ceil(kPi / std::acos(1 - kFlatness / radius));
  return n > kMost ? kMost : std::max(kFewest, static_cast<int>(n));
}

// The drawing state of a document, put back when the walk is done: drawing a
// tree does not change what the caller draws next.
class SavedState {
 public:
  explicit SavedState(pdfFile& d) : doc(d), state(d) {}
  ~SavedState() { static_cast<pdfDrawingState&>(doc) = state; }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  pdfFile& doc;
  const pdfDrawingState state;
};

// Hands the walk's primitives to the document. The walk cuts them to the
// clip box around the page in double precision (Shown) before they become the
// writer's 32-bit floats: a float cannot place a line that runs through the
// page between two points of 1e20.
class PdfOutput final : public ShapeOutput {
 public:
  PdfOutput(pdfFile& doc, double dx, double dy) : doc_(doc), dx_(dx), dy_(dy) {}

  bool Shown(ClipBounds& area) const override {
    // The page, in the walk's coordinates.
    area = ClipBounds{-dx_, -dy_, doc_.width() - dx_, doc_.height() - dy_};
    return true;
  }

  void Polygon(const std::vector<PointD>& points, const ShapeLook& look) override {
    // Fill and border have colours of their own: the fill goes alone, the
    // border over it.
    if (points.size() < 3) {  // two points enclose nothing: only the border shows
      if (look.stroked) Line(points[0], points[1], look);
      return;
    }
    if (look.filled) {
      SetFill(look);
      doc_.strokeFills = false;
      doc_.fillPolygon(Points(points));
    }
    if (look.stroked) {
      SetStroke(look);
      doc_.drawPolygon(Points(points));
    }
  }

  void Polyline(const std::vector<PointD>& points, const ShapeLook& look) override {
    SetStroke(look);
    doc_.drawPolyline(Points(points));
  }

  void Line(PointD from, PointD to, const ShapeLook& look) override {
    SetStroke(look);
    doc_.drawLine(X(from.x), Y(from.y), X(to.x), Y(to.y));
  }

  void Ellipse(double left, double top, double width, double height, const ShapeLook& look) override {
    // The writer's ovals are four curves with a control factor of one half,
    // which pulls a circle visibly inwards between its axes. On a plot whose
    // point is telling a circle from an ellipse that will not do, so an oval
    // is drawn as a polygon fine enough to stay within a twentieth of a pixel
    // of the true curve for any radius the canvas holds.
    const double rx = width / 2, ry = height / 2;
    const double cx = left + rx, cy = top + ry;
    // The clip box in the walk's coordinates, for the border's pen.
    ClipBounds page;
    Shown(page);
    const ClipBox box = AreaClipBox(page, look.stroked ? look.strokeWidth : 0);
    if (box.Contains(ClipBounds{left, top, left + width, top + height})) {
      const int n = OvalSegments(std::max(std::fabs(rx), std::fabs(ry)));
      outline_.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        outline_[i] = PointD{cx + rx * std::cos(a), cy + ry * std::sin(a)};
      }
      Polygon(outline_, look);
      return;
    }
    // An oval reaching beyond the box (the walk has left out those that
    // cannot reach it), larger than the page by far: its chords follow the
    // curve closely only where it may show, and the polygon is cut to the box.
    ClipOval(cx, cy, rx, ry, box, outline_, clipped_);
    if (clipped_.size() >= 3) Polygon(clipped_, look);
  }

  void Text(const TextRun& run) override {
    doc_.textFont = run.fontName.empty() ? std::string("Helvetica") : run.fontName;
    doc_.textSize = static_cast<float>(run.size);
    doc_.bold = run.bold;
    doc_.italic = run.italic;
    doc_.foreColor = run.colour;
    doc_.fillOpacity = static_cast<float>(run.opacity);
    doc_.drawString(run.text, X(run.x), Y(run.y));
  }

 private:
  float X(double x) const { return static_cast<float>(x + dx_); }
  float Y(double y) const { return static_cast<float>(y + dy_); }

  void SetFill(const ShapeLook& look) {
    doc_.foreColor = look.fillColour;
    doc_.fillOpacity = static_cast<float>(look.fillOpacity);
  }

  void SetStroke(const ShapeLook& look) {
    doc_.foreColor = look.strokeColour;
    doc_.penWidth = static_cast<float>(look.strokeWidth);
    doc_.strokeOpacity = static_cast<float>(look.strokeOpacity);
  }

  // The writer's point array: x, y pairs from index 1. It is rebuilt for
  // every call, since filling and drawing turn it into page coordinates in
  // place.
  std::vector<float>& Points(const std::vector<PointD>& points) {
    buffer_.resize(1 + 2 * points.size());
    buffer_[0] = 0;
    float* out = buffer_.data() + 1;
    for (const PointD& p : points) {
      *out++ = X(p.x);
      *out++ = Y(p.y);
    }
    return buffer_;
  }

  pdfFile& doc_;
  double dx_;
  double dy_;
  std::vector<float> buffer_;
  std::vector<PointD> outline_;
  std::vector<PointD> clipped_;
};

}  // namespace

void pdfFile::drawObject(const Shape& shape, std::int64_t x, std::int64_t y) {
  SavedState saved(*this);
  PdfOutput output(*this, static_cast<double>(x), static_cast<double>(y));
  WalkShapes(shape, output);
}

void pdfFile::drawObject(const Shape& shape) { drawObject(shape, 0, 0); }

void DrawPlotPage(pdfFile& document, const Shape& plot) {
  document.textFont = "Helvetica";
  document.textSize = 12;
  document.foreColor = kWhite;
  document.fillRect(0, 0, document.width(), document.height());
  document.foreColor = kBlack;
  document.drawObject(plot, 0, 0);
}

std::string PlotPdf(const Shape& plot, float width, float height) {
  pdfFile document(width, height);
  DrawPlotPage(document, plot);
  return document.data();
}

}  // namespace qd
