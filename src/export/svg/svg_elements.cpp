/*
 * Appends SVG 1.1 markup for one drawing primitive at a time to a document string the caller owns.
 * Each public writer checks its numbers with AllFinite before it appends anything, so a primitive
 * that is refused leaves the document unchanged. The private helpers build an element in a fixed
 * order: a tag line, one style attribute (fill, then stroke, through FillAndStrokeStyle into
 * StrokeStyle), then one attribute per line, the last of which closes the element. writeSVGHeader
 * opens the svg element, and none of these writers closes it.
 */
#include "export/svg/svg_elements.h"

#include <cmath>

#include "platform/number_text.h"

namespace qd::svg_Module {

namespace {

constexpr char kQuote = '"';
// Ends only the points line of a polygon or polyline (WritePoints), in place of kLineEnd.
constexpr char kCarriageReturn = '\r';

void Line(std::string& t, std::string_view text) {
  t.append(text);
  t.push_back(kLineEnd);
}

void Number(std::string& t, double value) { AppendPlainNumberText(t, value); }

// Red, green and blue each become two upper-case hex digits, high nibble first, so a red byte of
// 0xA5 gives "A5"; the transparency byte is never read.
void ColourText(std::string& t, Colour c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  t.push_back('#');
  for (const int byte : {ColourRed(c), ColourGreen(c), ColourBlue(c)}) {
    t.push_back(kHex[(byte >> 4) & 0xF]);
    t.push_back(kHex[byte & 0xF]);
  }
}

// Opacities arrive as percentages, so 50 is written as 0.5.
void Opacity(std::string& t, double percent) { Number(t, percent / 100); }

// name="value" and a line end.
void NumberAttribute(std::string& t, std::string_view name, double value, std::string_view tail = {}) {
  t.append(name);
  t.append("=\"");
  Number(t, value);
  t.push_back(kQuote);
  t.append(tail);
  t.push_back(kLineEnd);
}

// style="fill:...;fill-opacity:...;stroke:...;stroke-opacity:...;stroke-width:..."
// ";stroke:...;stroke-opacity:...;stroke-width:..." and the end of the style line.
void StrokeStyle(std::string& t, Colour stroke, double strokeOpacity, double strokeWidth) {
  t.append(";stroke:");
  ColourText(t, stroke);
  t.append(";stroke-opacity:");
  Opacity(t, strokeOpacity);
  t.append(";stroke-width:");
  Number(t, strokeWidth);
  t.push_back(kQuote);
  t.push_back(kLineEnd);
}

void FillAndStrokeStyle(std::string& t, Colour fill, double fillOpacity, Colour stroke, double strokeOpacity,
                        double strokeWidth) {
  t.append("style=\"fill:");
  ColourText(t, fill);
  t.append(";fill-opacity:");
  Opacity(t, fillOpacity);
  StrokeStyle(t, stroke, strokeOpacity, strokeWidth);
}

// Every check runs before the first append, so returning false leaves t as it was; n is the even
// count of values that are used.
bool WritePoints(std::string& t, std::string_view tag, const double* a, std::int64_t count, Colour fill,
                 double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth) {
  const std::int64_t n = PointValueCount(count);
  if (a == nullptr || n == 0) return false;
  if (!AllFinite({fillOpacity, strokeOpacity, strokeWidth})) return false;
  for (std::int64_t i = 0; i < n; ++i)
    if (!std::isfinite(a[i])) return false;

  Line(t, tag);
  FillAndStrokeStyle(t, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
  t.append("points=\"");
  // Pairs joined by a comma and separated by one blank, all on one line.
  for (std::int64_t i = 0; i + 2 < n; i += 2) {
    Number(t, a[i]);
    t.push_back(',');
    Number(t, a[i + 1]);
    t.push_back(' ');
  }
  Number(t, a[n - 2]);
  t.push_back(',');
  Number(t, a[n - 1]);
  t.append("\"/>");
  t.push_back(kCarriageReturn);
  return true;
}

}  // namespace

// Drops an odd last value, so 5 gives 4; a count of 1 or less gives 0, which the writers refuse.
std::int64_t PointValueCount(std::int64_t count) { return count < 2 ? 0 : count - count % 2; }

bool AllFinite(std::initializer_list<double> values) {
  for (const double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  // Reserves for the common case of text that needs no escaping.
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;  // values stand in double quotes
      default:
        // XML 1.0 allows no other control character, not even escaped.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out.push_back(c);
    }
  }
  return out;
}

// Opens the svg element without closing it.
bool writeSVGHeader(std::string& t, double width, double height) {
  if (!AllFinite({width, height})) return false;
  Line(t, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  Line(t, kCreatorComment);
  Line(t, "<svg");
  Line(t, "version=\"1.1\"");
  t.append("xmlns=\"");
  t.append(kSvgNamespace);
  t.push_back(kQuote);
  t.push_back(kLineEnd);
  NumberAttribute(t, "width", width);
  NumberAttribute(t, "height", height);
  t.append("viewBox=\"0, 0, ");
  Number(t, width);
  t.push_back(',');
  Number(t, height);
  t.append("\">");
  t.push_back(kLineEnd);
  return true;
}

bool writeSVGLine(std::string& t, double x1, double y1, double x2, double y2, Colour stroke,
                  double strokeOpacity, double strokeWidth) {
  if (!AllFinite({x1, y1, x2, y2, strokeOpacity, strokeWidth})) return false;
  Line(t, "<line");
  // A line is never filled, so its style starts with fill:none and goes straight on to the stroke
  // part.
  t.append("style=\"fill:none");
  StrokeStyle(t, stroke, strokeOpacity, strokeWidth);
  NumberAttribute(t, "x1", x1);
  NumberAttribute(t, "y1", y1);
  NumberAttribute(t, "x2", x2);
  NumberAttribute(t, "y2", y2, "/>");
  return true;
}

bool writeSVGPolyline(std::string& t, const double* points, std::int64_t count, Colour fill,
                      double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth) {
  return WritePoints(t, "<polyline", points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

bool writeSVGPolygon(std::string& t, const double* points, std::int64_t count, Colour fill,
                     double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth) {
  return WritePoints(t, "<polygon", points, count, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
}

bool writeSVGCircle(std::string& t, double cx, double cy, double radius, Colour fill, double fillOpacity,
                    Colour stroke, double strokeOpacity, double strokeWidth) {
  if (!AllFinite({cx, cy, radius, fillOpacity, strokeOpacity, strokeWidth})) return false;
  Line(t, "<circle");
  FillAndStrokeStyle(t, fill, fillOpacity, stroke, strokeOpacity, strokeWidth);
  NumberAttribute(t, "cx", cx);
  NumberAttribute(t, "cy", cy);
  NumberAttribute(t, "r", radius, "/>");
  return true;
}

// Only the position and the size are checked, since the text and the font family are escaped; the
// element spans four lines: position, font attributes, content and closing tag.
bool writeSVGText(std::string& t, std::string_view text, double x, double y, std::string_view fontFamily,
                  double fontSize, Colour fill) {
  if (!AllFinite({x, y, fontSize})) return false;
  t.append("<text x=\"");
  Number(t, x);
  t.append("\" y=\"");
  Number(t, y);
  t.push_back(kQuote);
  t.push_back(kLineEnd);
  t.append("font-family=\"");
  t.append(XmlEscaped(fontFamily));
  t.append("\" font-size=\"");
  Number(t, fontSize);
  t.append("\" fill=\"");
  ColourText(t, fill);
  t.append("\">");
  t.push_back(kLineEnd);
  Line(t, XmlEscaped(text));
  Line(t, "</text>");
  return true;
}

}  // namespace qd::svg_Module
