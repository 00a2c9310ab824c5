#include "model/style_edits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/number_text.h"
#include "platform/shape_walk.h"

namespace qd {

namespace {

// The style a target belongs to, for a const or a changeable model alike;
// nullptr for the display values.
template <typename Model>
auto StyleVariable(Model& m, StyleOf of) -> decltype(&m.boxStyle) {
  switch (of) {
    case StyleOf::Box: return &m.boxStyle;
    case StyleOf::Circle: return &m.circleStyle;
    case StyleOf::Triangle: return &m.triStyle;
    case StyleOf::Fossils: return &m.fossilStyle;
    case StyleOf::Lines: return &m.lineStyle[0];
    case StyleOf::PrincipalAxes: return &m.PaxesStyle;
    case StyleOf::LNFE: return &m.LNFEstyle;
    case StyleOf::Shortening: return &m.shortStyle;
    case StyleOf::Lengthening: return &m.lengStyle;
    case StyleOf::Lengthened: return &m.longStyle;
    case StyleOf::Display: return nullptr;
  }
  return nullptr;
}

// The style a number field shows: for the Lines row the chosen line's own
// element ("Line #r"), else the target's style.
const Style* ShownStyle(const ModelState& m, StyleOf of, int lineRow) {
  if (of == StyleOf::Lines && lineRow > kAllLinesRow && lineRow <= kMaxLines)
    return &m.lineStyle[static_cast<std::size_t>(lineRow)];
  return StyleVariable(m, of);
}

// Applies `write` to every style the target's edit reaches: its own style, or
// for the Lines row "All lines" element 0 and lines 1..nlines (lines beyond
// keep theirs), for "Line #r" element r alone. False when it reaches none.
template <typename Write>
bool ForEachWrittenStyle(ModelState& m, StyleOf of, int lineRow, Write write) {
  if (of != StyleOf::Lines) {
    Style* s = StyleVariable(m, of);
    if (s) write(*s);
    return s != nullptr;
  }
  if (lineRow < 0 || lineRow > kMaxLines) return false;
  if (lineRow != kAllLinesRow) {
    write(m.lineStyle[static_cast<std::size_t>(lineRow)]);
    return true;
  }
  write(m.lineStyle[0]);
  // nlines never exceeds the array; a damaged value must not carry a write past it.
  const std::int64_t last = m.nlines < kMaxLines ? m.nlines : kMaxLines;
  for (std::int64_t i = 1; i <= last; ++i) write(m.lineStyle[static_cast<std::size_t>(i)]);
  return true;
}

template <typename Model>
auto Float64Value(Model& m, StyleTarget t) -> decltype(&m.UnDeformedOpacity) {
  if (t.field == StyleField::UndeformedOpacity) return &m.UnDeformedOpacity;
  auto* s = StyleVariable(m, t.of);
  if (!s) return nullptr;
  if (t.field == StyleField::BorderOpacity) return &s->borderOpacity;
  if (t.field == StyleField::FillOpacity) return &s->fillOpacity;
  return nullptr;
}

template <typename Model>
auto FlagValue(Model& m, StyleField field) -> decltype(&m.undeformedGray) {
  switch (field) {
    case StyleField::UndeformedGray: return &m.undeformedGray;
    case StyleField::NoColorByStrain: return &m.noColorByStrain;
    case StyleField::TriBisectors: return &m.TriBisectors;
    default: return nullptr;
  }
}

}  // namespace

ValueKind KindOf(StyleTarget t) {
  switch (t.field) {
    case StyleField::Weight: return ValueKind::Float32;
    case StyleField::BorderColor:
    case StyleField::FillColor: return ValueKind::Colour;
    case StyleField::BorderOpacity:
    case StyleField::FillOpacity:
    case StyleField::UndeformedOpacity: return ValueKind::Float64;
    case StyleField::LinePattern: return ValueKind::Pattern;
    case StyleField::UndeformedGray:
    case StyleField::NoColorByStrain:
    case StyleField::TriBisectors: return ValueKind::Flag;
  }
  return ValueKind::Flag;
}

std::string NumberText(const ModelState& m, StyleTarget t, int lineRow) {
  if (t.field == StyleField::Weight) {
    const Style* s = ShownStyle(m, t.of, lineRow);
    return s ? NumberToText(s->weight) : std::string();
  }
  const double* v = Float64Value(m, t);
  return v ? NumberToText(*v) : std::string();
}

Colour ColourOf(const ModelState& m, StyleTarget t) {
  const Style* s = StyleVariable(m, t.of);
  if (!s) return 0;
  return t.field == StyleField::FillColor ? s->fillColor : s->borderColor;
}

std::int64_t PatternOf(const ModelState& m, StyleTarget t) {
  const Style* s = StyleVariable(m, t.of);
  return s ? s->linePattern : 0;
}

bool FlagOf(const ModelState& m, StyleTarget t) {
  const bool* v = FlagValue(m, t.field);
  return v && *v;
}

float HeldWeight(double weight) {
  // Past the float's range the plain conversion is undefined, so the range
  // is asked first; NaN fails the test as well.
  if (!(std::abs(weight) <= static_cast<double>(std::numeric_limits<float>::max()))) return 0.0f;
  return std::clamp(static_cast<float>(weight), 0.0f, static_cast<float>(kMaxStrokeWidth));
}

double HeldOpacity(double percent) { return ClampOpacity(percent); }

namespace {

// Every typed number of the palette: the value its field stores; nothing for
// a target that is not a number. A number beyond the field's range is held
// to the nearest end of it however far beyond it lies: a weight of 1e39
// (past the 32-bit floats) or past the doubles (read as infinite) is 1000,
// its negative 0, as 5000 and -3 are. So the value stored follows from the
// text alone, and pasting a text stores what typing it key by key does. A
// weight is held to its range before HeldWeight sees it: HeldWeight's 0 for
// a value no float holds is the rule for a model file's weights.
std::optional<double> StoredNumber(ValueKind kind, double typed) {
  switch (kind) {
    case ValueKind::Float32:
      // NaN, which the lenient reading never gives, passes the clamp and
      // becomes 0 in HeldWeight.
      return static_cast<double>(HeldWeight(std::clamp(typed, 0.0, kMaxStrokeWidth)));
    case ValueKind::Float64: return HeldOpacity(typed);
    default: return std::nullopt;
  }
}

// The typed number as its field would hold it unchanged: a weight rounded to
// its 32-bit float, since that rounding is how a weight is stored, not a
// change; nothing when no float holds it.
std::optional<double> AsRead(ValueKind kind, double typed) {
  if (kind != ValueKind::Float32) return typed;
  if (!(std::abs(typed) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return static_cast<double>(static_cast<float>(typed));
}

}  // namespace

NumberEntry WriteNumberText(ModelState& m, StyleTarget t, std::string_view text, int lineRow) {
  const double typed = ParseLenient(text);
  const ValueKind kind = KindOf(t);
  const std::optional<double> value = StoredNumber(kind, typed);
  if (!value) return NumberEntry::Refused;
  const NumberEntry entry = AsRead(kind, typed) == value ? NumberEntry::Stored : NumberEntry::Held;
  if (kind == ValueKind::Float32) {
    const auto weight = static_cast<float>(*value);
    return ForEachWrittenStyle(m, t.of, lineRow, [weight](Style& s) { s.weight = weight; }) ? entry
                                                                                            : NumberEntry::Refused;
  }
  double* v = Float64Value(m, t);
  if (v == nullptr) return NumberEntry::Refused;
  *v = *value;
  return entry;
}

void WriteColour(ModelState& m, StyleTarget t, Colour c, int lineRow) {
  if (KindOf(t) != ValueKind::Colour) return;
  const bool fill = t.field == StyleField::FillColor;
  ForEachWrittenStyle(m, t.of, lineRow, [c, fill](Style& s) { (fill ? s.fillColor : s.borderColor) = c; });
}

void WritePattern(ModelState& m, StyleTarget t, std::int64_t pattern) {
  if (KindOf(t) != ValueKind::Pattern) return;
  if (Style* s = StyleVariable(m, t.of)) s->linePattern = pattern;
}

void WriteFlag(ModelState& m, StyleTarget t, bool on) {
  if (bool* v = FlagValue(m, t.field)) *v = on;
}

Repaint RepaintAfter(StyleTarget t) {
  if (t.field == StyleField::LinePattern) return Repaint::None;
  switch (t.of) {
    case StyleOf::Lines:
    case StyleOf::Shortening:
    case StyleOf::Lengthening:
    case StyleOf::Lengthened: return Repaint::PlotAndMohr;
    case StyleOf::LNFE: return t.field == StyleField::Weight ? Repaint::Plot : Repaint::PlotAndMohr;
    default: return Repaint::Plot;
  }
}

}  // namespace qd
