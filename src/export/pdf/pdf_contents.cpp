// A page's content stream: each drawing call becomes one fragment of PDF
// operators. A fragment with an operand that is not a finite number is left
// out whole: a reader would reject the stream, and nothing sensible can be
// drawn from it. Every operand is checked before the first byte is written,
// so a fragment goes straight onto the stream, never through a copy: a large
// outline set is millions of points.

#include <cmath>
#include <initializer_list>
#include <string>

#include "export/pdf/pdf_outlines.h"
#include "export/pdf/pdf_objects.h"
#include "platform/number_text.h"

namespace qd {

namespace {

// True only when every value is a finite number. Callers pass the sums a shape will write as well
// as its operands, so a float overflow also drops the fragment: 3e38 + 1e38 becomes infinity.
bool AllFinite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Every number reaches the stream through pdf::appendFs, so all operators write their operands in
// one format.
void Num(std::string& out, float v) { pdf::appendFs(out, v); }

// "x y" followed by the operator text.
void Pair(std::string& out, float x, float y, const char* op) {
  Num(out, x);
  out += ' ';
  Num(out, y);
  out += op;
}

// Sets only the stroke colour (RG) and leaves the fill colour as it was; lines, outlines and text
// use it.
void StrokeColour(std::string& out, Colour c) {
  pdf::appendRGBTriplet(out, c);
  out += " RG\n";
}

// Sets the stroke (RG) and fill (rg) colours to the same value, because a filled shape is also
// stroked when strokeFills chooses "b".
void StrokeAndFillColour(std::string& out, Colour c) {
  pdf::appendRGBTriplet(out, c);
  out += " RG ";
  pdf::appendRGBTriplet(out, c);
  out += " rg\n";
}

// The last usable index of a point list whose pairs start at index 1: a
// dangling x without its y is ignored.
std::size_t LastPairIndex(const std::vector<float>& points) {
  // With pairs starting at index 1, the first point needs indexes 1 and 2. Fewer than 2 elements
  // give 0, which every caller's minimum rejects.
  if (points.size() < 2) return 0;
  std::size_t last = points.size() - 1;
  // An odd last index is an x whose y is missing. A size of 4 gives last 3, lowered to 2, so only
  // the pair at 1 and 2 counts; a size of 3 gives 2 directly.
  if (last % 2 == 1) --last;
  return last;
}

// Checks index 1 through last inclusive; index 0 is never read.
bool PointsFinite(const std::vector<float>& points, std::size_t last) {
  for (std::size_t i = 1; i <= last; ++i)
    if (!std::isfinite(points[i])) return false;
  return true;
}

}  // namespace

pdfContentsObject::pdfContentsObject(pdfFile* document) : fileRoot(document) {}

// Builds the object body in a fresh string. pdfBodyObject::appendDataStream calls appendData
// instead, writing into the file without this copy.
std::string pdfContentsObject::getData() {
  std::string out;
  appendData(out);
  return out;
}

void pdfContentsObject::appendData(std::string& out) {
  out += "<< /Length ";
  // /Length is the byte count of the stream alone, not counting the "stream\n" before it or the
  // "\nendstream" after it.
  out += IntToText(static_cast<std::int64_t>(stream.size()));
  out += " >> stream\n";
  out += stream;
  out += "\nendstream\n";
}

// Adds a ready-made fragment unchanged, with no check on its content.
void pdfContentsObject::append(const std::string& fragment) { beginFragment() += fragment; }

std::string& pdfContentsObject::beginFragment() {
  // fragments counts every fragment begun, raw data and graphics-state changes included. The
  // reference returned is the stream itself, so callers write in place.
  ++fragments;
  return stream;
}

void pdfContentsObject::addLine(float x1, float y1, float x2, float y2, float lineWidth, Colour colour) {
  // All operands are checked before beginFragment, so a rejected line neither counts as a fragment
  // nor leaves half its text on the stream.
  if (!AllFinite({x1, y1, x2, y2, lineWidth})) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  Num(out, lineWidth);
  // "w" sets the line width and "0 J" sets butt caps, so the stroke stops at the end points.
  out += " w 0 J ";
  Pair(out, x1, y1, " m ");
  Pair(out, x2, y2, " l s\n");
}

namespace {

// Writes an outline of pdf_outlines.h as path operators, each followed by a
// blank, so that the painting operator that closes the path comes last.
class PathText {
 public:
  // Keeps a reference to the stream and writes each segment's operands and operator at once; it
  // lives only while one fragment is written.
  explicit PathText(std::string& out) : out_(out) {}
  void Move(float x, float y) { Pair(out_, x, y, " m "); }
  void Line(float x, float y) { Pair(out_, x, y, " l "); }
  // A cubic Bézier segment ("c") takes two control points, then the end point; it starts from the
  // current point.
  void Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    Pair(out_, x1, y1, " ");
    Pair(out_, x2, y2, " ");
    Pair(out_, x3, y3, " c ");
  }

 private:
  std::string& out_;
};

// The line width and join, then the outline, closed by the painting
// operator ("s", "b" or "f").
template <class Outline>
void OutlinePath(std::string& out, float lineWidth, const char* paint, const Outline& outline) {
  // "0 j" gives mitered joins, so outlines keep sharp corners; polylines use round joins instead.
  Num(out, lineWidth);
  out += " w 0 j ";
  PathText path(out);
  // The outline functions are handed the PathText, so their m, l and c operators go straight onto
  // the stream.
  outline(path);
  out += paint;
  out += '\n';
}

void RectPath(std::string& out, float x, float y, float width, float height, float lineWidth,
              const char* paint) {
  OutlinePath(out, lineWidth, paint, [&](PathText& path) { pdf::RectOutline(path, x, y, width, height); });
}

}  // namespace

void pdfContentsObject::addRect(float x, float y, float width, float height, float lineWidth,
                                Colour colour) {
  // The far-corner sums are checked as well: x of 3e38 with a width of 1e38 overflows to infinity,
  // and the rectangle is dropped.
  if (!AllFinite({x, y, width, height, lineWidth, x + width, y + height})) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  RectPath(out, x, y, width, height, lineWidth, "s");
}

void pdfContentsObject::addFilledRect(float x, float y, float width, float height, float lineWidth,
                                      Colour colour) {
  if (!AllFinite({x, y, width, height, lineWidth, x + width, y + height})) return;
  std::string& out = beginFragment();
  StrokeAndFillColour(out, colour);
  // strokeFills is copied in by pdfFile::beginFill. It picks "b" (fill, then stroke the outline)
  // over "f" (fill only).
  RectPath(out, x, y, width, height, lineWidth, strokeFills ? "b" : "f");
}

void pdfContentsObject::addText(const std::string& text, float x, float y, const std::string& fontName,
                                float size, Colour colour) {
  // The font name and the text are strings and need no check; only the position and size are
  // numbers.
  if (!AllFinite({x, y, size})) return;
  std::string& out = beginFragment();
  out += "BT\n/";
  out += fontName;
  out += ' ';
  Num(out, size);
  // "1 0 0 1 x y Tm" is an unscaled text matrix moved to x, y, so each text object starts exactly
  // there.
  out += " Tf\n1 0 0 1 ";
  Pair(out, x, y, " Tm\n");
  StrokeColour(out, colour);
  // Glyphs are painted with the fill colour, so rg is set besides RG.
  pdf::appendRGBTriplet(out, colour);
  out += " rg\n(";
  // Backslash and parentheses are escaped so they cannot end the literal string early: a(b) is
  // written as (a\(b\))Tj.
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  out += ")Tj\nET\n";
}

namespace {

void OvalPath(std::string& out, float x, float y, float width, float height, float lineWidth,
              const char* paint) {
  OutlinePath(out, lineWidth, paint, [&](PathText& path) { pdf::OvalOutline(path, x, y, width, height); });
}

bool OvalFinite(float x, float y, float width, float height, float lineWidth) {
  // Besides the plain sums, x plus three quarters of the width (and the same for y) is computed in
  // double and narrowed to float. A value past float range becomes infinite and the oval is
  // dropped; x of 3e38 with a width of 1e38 gives 3.75e38.
  return AllFinite({x, y, width, height, lineWidth, x + width, y + height,
                    static_cast<float>(x + (static_cast<double>(width) * 0.25) * 3),
                    static_cast<float>(y + (static_cast<double>(height) * 0.25) * 3)});
}

void RoundRectPath(std::string& out, float x, float y, float width, float height, float arcWidth,
                   float arcHeight, float lineWidth, const char* paint) {
  OutlinePath(out, lineWidth, paint, [&](PathText& path) {
    pdf::RoundRectOutline(path, x, y, width, height, arcWidth, arcHeight);
  });
}

bool RoundRectFinite(float x, float y, float width, float height, float arcWidth, float arcHeight,
                     float lineWidth) {
  const float x4 = x + width;
  const float y4 = y + height;
  // The half-arc offsets from each edge are checked the same way. With x 10, width 100 and
  // arcWidth 4, the values 12 and 108 are tested along with 10 and 110.
  return AllFinite({x, y, width, height, arcWidth, arcHeight, lineWidth, x4, y4,
                    static_cast<float>(x + static_cast<double>(arcWidth) * 0.5),
                    static_cast<float>(x4 - static_cast<double>(arcWidth) * 0.5),
                    static_cast<float>(y + static_cast<double>(arcHeight) * 0.5),
                    static_cast<float>(y4 - static_cast<double>(arcHeight) * 0.5)});
}

}  // namespace

void pdfContentsObject::addOval(float x, float y, float width, float height, float lineWidth,
                                Colour colour) {
  if (!OvalFinite(x, y, width, height, lineWidth)) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  OvalPath(out, x, y, width, height, lineWidth, "s");
}

void pdfContentsObject::addFilledOval(float x, float y, float width, float height, float lineWidth,
                                      Colour colour) {
  if (!OvalFinite(x, y, width, height, lineWidth)) return;
  std::string& out = beginFragment();
  StrokeAndFillColour(out, colour);
  OvalPath(out, x, y, width, height, lineWidth, strokeFills ? "b" : "f");
}

void pdfContentsObject::addRoundRect(float x, float y, float width, float height, float arcWidth,
                                     float arcHeight, float lineWidth, Colour colour) {
  if (!RoundRectFinite(x, y, width, height, arcWidth, arcHeight, lineWidth)) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  RoundRectPath(out, x, y, width, height, arcWidth, arcHeight, lineWidth, "s");
}

void pdfContentsObject::addFilledRoundRect(float x, float y, float width, float height,
                                           float arcWidth, float arcHeight, float lineWidth,
                                           Colour colour) {
  if (!RoundRectFinite(x, y, width, height, arcWidth, arcHeight, lineWidth)) return;
  std::string& out = beginFragment();
  StrokeAndFillColour(out, colour);
  RoundRectPath(out, x, y, width, height, arcWidth, arcHeight, lineWidth, strokeFills ? "b" : "f");
}

namespace {
// The path through the points (first an "m", then one "l" per further point).
void PolygonPath(std::string& out, const std::vector<float>& points, std::size_t last, float lineWidth,
                 const char* join) {
  // Callers have made sure indexes 1 and 2 exist. The painting operator is left to them, so the
  // same path text serves closed, filled and open shapes.
  Num(out, lineWidth);
  out += join;
  Pair(out, points[1], points[2], " m ");
  // Steps over the pairs (3,4), (5,6) and so on up to last. With last 6 it writes the points at 3
  // and 5: three points in all, counting the "m".
  for (std::size_t i = 3; i + 1 <= last; i += 2) Pair(out, points[i], points[i + 1], " l ");
}
}  // namespace

void pdfContentsObject::addPolygon(const std::vector<float>& points, float lineWidth, Colour colour) {
  const std::size_t last = LastPairIndex(points);
  // last is always even, so last < 5 means fewer than three whole points. Such a polygon encloses
  // no area, and nothing is written.
  if (last < 5 || !std::isfinite(lineWidth) || !PointsFinite(points, last)) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  PolygonPath(out, points, last, lineWidth, " w 0 j ");
  // "s" closes back to the first point before stroking, so the last point need not repeat the
  // first.
  out += "s\n";
}

void pdfContentsObject::addFilledPolygon(const std::vector<float>& points, float lineWidth,
                                         Colour colour) {
  const std::size_t last = LastPairIndex(points);
  if (last < 5 || !std::isfinite(lineWidth) || !PointsFinite(points, last)) return;
  std::string& out = beginFragment();
  StrokeAndFillColour(out, colour);
  PolygonPath(out, points, last, lineWidth, " w 0 j ");
  out += strokeFills ? "b\n" : "f\n";
}

void pdfContentsObject::addPolyline(const std::vector<float>& points, float lineWidth, Colour colour) {
  // An open chain needs two points, not three; round joins, as on screen.
  const std::size_t last = LastPairIndex(points);
  // last < 3 leaves out anything with fewer than two whole points.
  if (last < 3 || !std::isfinite(lineWidth) || !PointsFinite(points, last)) return;
  std::string& out = beginFragment();
  StrokeColour(out, colour);
  PolygonPath(out, points, last, lineWidth, " w 1 j ");
  // Capital "S" strokes without closing, so the chain stays open.
  out += "S\n";
}

void pdfContentsObject::addImage(const std::string& imageName, float x, float y, float width,
                                 float height) {
  if (!AllFinite({x, y, width, height})) return;
  std::string& out = beginFragment();
  // q and Q bracket the matrix, so the scaling applies only to this image and later drawing keeps
  // the earlier matrix.
  out += "q\n";
  Num(out, width);
  out += " 0 0 ";
  Num(out, height);
  out += ' ';
  // The matrix "width 0 0 height x y" maps the image's unit square onto the box whose lower-left
  // corner is x, y.
  Pair(out, x, y, " cm\n/");
  out += imageName;
  out += " Do\nQ\n";
}

void pdfContentsObject::addRawData(const std::string& data) { append(data); }

// No numbers are written, so nothing is checked. pdfFile::applyOpacity calls this whenever either
// alpha changes.
void pdfContentsObject::addGraphicsState(const std::string& stateName) {
  std::string& out = beginFragment();
  out += '/';
  out += stateName;
  out += " gs\n";
}

}  // namespace qd
