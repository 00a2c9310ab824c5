#pragma once
// The style edits of the style palette, without Qt: which model value each of
// its controls shows and writes, how a typed text becomes that value, which
// line styles the Lines row writes, and which canvases must repaint after an
// edit. The palette is a table of controls, each bound to one StyleTarget;
// one generic handler per kind of control calls these functions.
//
//   StyleTarget t{StyleOf::Box, StyleField::Weight};
//   WriteNumberText(m, t, "2.5x");        // boxStyle.weight = 2.5f: Stored
//   WriteNumberText(m, t, "5000");        // boxStyle.weight = 1000: Held
//   WriteNumberText(m, t, "1e39");        // boxStyle.weight = 1000: Held
//   NumberText(m, t);                     // "1000", what the field shows
//   RepaintAfter(t);                      // Repaint::Plot
//
// A typed number is stored as the value the drawing uses, so that the model,
// the screen, the SVG and the PDF agree on it: a weight held within
// 0..kMaxStrokeWidth (a border of zero or less draws none), an opacity within
// 0..100 percent. A number beyond the range, however far (one no 32-bit
// float holds, one past the doubles that reads as infinite), is held to the
// nearest end of it, so the model never holds a value that is not finite and
// the value stored depends on the text alone, typed key by key or pasted.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/model_state.h"

namespace qd {

// Whose value a control edits. Lines is element 0 of lineStyle (the "All
// lines" values) when read, and the row's element or elements when written.
enum class StyleOf : std::uint8_t {
  Box,
  Circle,
  Triangle,
  Fossils,
  Lines,
  PrincipalAxes,
  LNFE,
  Shortening,   // shortStyle
  Lengthening,  // lengStyle
  Lengthened,   // longStyle
  Display,      // the display values below that belong to no style
};

enum class StyleField : std::uint8_t {
  // Fields of a Style.
  Weight,         // 32-bit float
  BorderColor,    // colour
  BorderOpacity,  // 64-bit float, percent
  FillColor,      // colour
  FillOpacity,    // 64-bit float, percent
  LinePattern,    // 0 solid, 1 dashed
  // Display values (StyleOf::Display).
  UndeformedOpacity,  // UnDeformedOpacity, 64-bit float
  UndeformedGray,     // undeformedGray
  NoColorByStrain,    // noColorByStrain
  TriBisectors,       // TriBisectors
};

struct StyleTarget {
  StyleOf of;
  StyleField field;
  friend bool operator==(StyleTarget a, StyleTarget b) { return a.of == b.of && a.field == b.field; }
  friend bool operator!=(StyleTarget a, StyleTarget b) { return !(a == b); }
};

// How a target's value is held, and so which control shows it.
enum class ValueKind : std::uint8_t { Float32, Float64, Colour, Pattern, Flag };
ValueKind KindOf(StyleTarget t);

// The rows of the Lines chooser: 0 "All lines" (element 0 and every line
// 1..nlines), r = 1..4 "Line #r" (element r alone, placed or not).
inline constexpr int kAllLinesRow = 0;

// --- Reading: what the palette shows -----------------------------------------
// The number as the palette shows it: the default number text, a weight
// converted as the 32-bit float it is. For StyleOf::Lines, `lineRow` names
// the element shown: "All lines" element 0, "Line #r" element r.
std::string NumberText(const ModelState& m, StyleTarget t, int lineRow = kAllLinesRow);
Colour ColourOf(const ModelState& m, StyleTarget t);
std::int64_t PatternOf(const ModelState& m, StyleTarget t);
bool FlagOf(const ModelState& m, StyleTarget t);

// --- The drawing's ranges ------------------------------------------------------
// The one rule that holds a weight or an opacity to the value the drawing
// uses. The palette stores every typed number through it (a typed weight
// first held to 0..kMaxStrokeWidth, so that 1e39 is 1000 like 5000), and
// opening a model file holds every weight and opacity of the file through
// it, so that the model never holds a value outside these ranges or one that
// is not finite, and the screen, the print, the PDF and the SVG draw the same.
//
// A weight: a number a 32-bit float holds, as that float within
// 0..kMaxStrokeWidth. NaN, an infinite value and a number beyond the float's
// range (a file's 1e308, which narrowing would make infinite) become 0: the
// shape walk draws a border whose width is not finite as no border at all,
// and 0 is the width that draws no border in every output (SVG included),
// its fill kept.
// An opacity: a percent within 0..100, NaN counting as 100 (ClampOpacity),
// as the shape walk draws a NaN opacity. In range, both give back the value
// as it was, bit for bit.
float HeldWeight(double weight);
double HeldOpacity(double percent);

// --- Writing: one user edit --------------------------------------------------
// What became of a typed number. After Held the typed text no longer says
// what the model holds. A number is never refused: Refused is only for a
// target that is not a number or a Lines row the chooser does not have, and
// stores nothing, so the canvases need no repaint.
enum class NumberEntry : std::uint8_t {
  Stored,   // stored as read (a weight as the nearest 32-bit float)
  Held,     // stored as the drawing uses it, the nearest end of the field's range
  Refused,  // not a number target, or no such Lines row: nothing stored
};

// The text read leniently (its leading number, else 0); a weight stored as
// the nearest 32-bit float, an opacity as the 64-bit value, each held to what
// the drawing uses, a number beyond the range (infinite ones included) to its
// nearest end. `lineRow` is the Lines chooser's row and only matters for
// StyleOf::Lines; a row outside 0..4 writes nothing.
NumberEntry WriteNumberText(ModelState& m, StyleTarget t, std::string_view text, int lineRow = kAllLinesRow);
void WriteColour(ModelState& m, StyleTarget t, Colour c, int lineRow = kAllLinesRow);
void WritePattern(ModelState& m, StyleTarget t, std::int64_t pattern);
void WriteFlag(ModelState& m, StyleTarget t, bool on);

// A colour as a colour picker gives it, red, green, blue and an alpha where
// 255 is opaque, in the model's form, whose top byte is the transparency
// (0 opaque): 255 - alpha.
inline constexpr Colour PickedColour(int red, int green, int blue, int alpha) {
  return (static_cast<Colour>((255 - alpha) & 0xFF) << 24) | RgbColour(red, green, blue);
}
// The alpha (255 opaque) of a model colour.
inline constexpr int ColourAlpha(Colour c) { return 255 - ColourTransparency(c); }

// --- Repainting ----------------------------------------------------------------
// Which canvases show the edited value. The Mohr diagram draws the lines'
// weights, colours and opacities, the strain colours of its marks and the
// colour and opacity of the lines of no finite elongation; the line patterns
// are drawn by nothing.
enum class Repaint : std::uint8_t { None, Plot, PlotAndMohr };
Repaint RepaintAfter(StyleTarget t);

}  // namespace qd
