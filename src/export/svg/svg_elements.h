#pragma once
// The element writers of the SVG export: each turns one drawing primitive
// (document header, line, polyline, polygon, circle, text) into SVG 1.1 text
// appended to the document `t`. The format is plain markup, one attribute (or
// group of attributes) per line, with the look in one CSS `style` attribute;
// its exact bytes are what other programs and the tests rely on.
//
// Values become text this way:
// - numbers: PlainNumberText (7 significant digits, never an exponent);
// - colours: "#" and the red, green and blue bytes as two upper-case hex
//   digits each; the transparency byte is not written;
// - opacities: the percentage divided by 100.
// Lines end with kLineEnd, except the one line of a polygon's or polyline's
// points, which ends with a single carriage return.
//
// A writer whose numbers are not all finite writes nothing and returns false,
// so that no "nan" or "inf" ever reaches a document; text and font family are
// XML-escaped.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/shapes.h"

namespace qd::svg_Module {

inline constexpr char kLineEnd = '\n';

// The namespace and the comment of every document's header.
inline constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
inline constexpr std::string_view kCreatorComment =
    "<!-- Created with Varnoskel (http://www.example.org/varnoskel/ ) -->";

// XML declaration, comment and the opening <svg> tag of a W x H document
// whose view box is the same size.
bool writeSVGHeader(std::string& t, double width, double height);

bool writeSVGLine(std::string& t, double x1, double y1, double x2, double y2, Colour stroke,
                  double strokeOpacity, double strokeWidth);

// `points` holds x1, y1, x2, y2, ...; `count` is the number of values to use
// (twice the number of points). An odd count drops its last value
// (PointValueCount); fewer than one point writes nothing.
bool writeSVGPolyline(std::string& t, const double* points, std::int64_t count, Colour fill,
                      double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth);
bool writeSVGPolygon(std::string& t, const double* points, std::int64_t count, Colour fill,
                     double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth);

bool writeSVGCircle(std::string& t, double cx, double cy, double radius, Colour fill,
                    double fillOpacity, Colour stroke, double strokeOpacity, double strokeWidth);

bool writeSVGText(std::string& t, std::string_view text, double x, double y,
                  std::string_view fontFamily, double fontSize, Colour fill);

// How many of `count` values of a point array the polyline and polygon
// writers use: whole x, y pairs only, so an odd last value is not used;
// none for a count below 2.
std::int64_t PointValueCount(std::int64_t count);

// Whether every value is a finite number: what a writer needs to write.
bool AllFinite(std::initializer_list<double> values);

// Text with "&", "<", ">" and the double quote replaced by their entities,
// fit for element content and for attribute values in double quotes; other
// control characters than tab and line ends are dropped (XML allows none).
std::string XmlEscaped(std::string_view text);

}  // namespace qd::svg_Module
