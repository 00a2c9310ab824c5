/*
 * The style palette's edits are checked on a model given start values: text typed for a number is
 * read leniently, held to the range the drawing uses and stored in one field only. The Lines row
 * picks which lineStyle elements a write reaches, and colours, patterns and flags land in their
 * own fields. Each target also names which canvases repaint. Round trips through the SVG writer
 * and the binary model stream confirm what is stored.
 */
#include "model/style_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "export/svg/svg_export.h"
#include "model/model_file.h"
#include "model/start_values.h"
#include "platform/number_text.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"

namespace qd::test {
namespace {

// Start values at a fixed window size, so every case starts from the same styles.
ModelState StartModel() {
  ModelState m;
  ApplyStartValues(m, 1247, 650);
  return m;
}

// Every number the palette edits, with the model value it must land in.
struct NumberCase {
  StyleTarget target;
  // Reads back the model field the target must reach, so a case can check its own field and every
  // other one.
  std::function<double(const ModelState&)> stored;
};

// Lines appears once, read from lineStyle[0], the element the All lines row writes; the Display
// row's undeformed opacity is a model field outside any Style.
std::vector<NumberCase> NumberCases() {
  using O = StyleOf;
  using F = StyleField;
  return {
      {{O::Box, F::Weight}, [](const ModelState& m) { return m.boxStyle.weight; }},
      {{O::Box, F::BorderOpacity}, [](const ModelState& m) { return m.boxStyle.borderOpacity; }},
      {{O::Box, F::FillOpacity}, [](const ModelState& m) { return m.boxStyle.fillOpacity; }},
      {{O::Circle, F::Weight}, [](const ModelState& m) { return m.circleStyle.weight; }},
      {{O::Circle, F::BorderOpacity}, [](const ModelState& m) { return m.circleStyle.borderOpacity; }},
      {{O::Circle, F::FillOpacity}, [](const ModelState& m) { return m.circleStyle.fillOpacity; }},
      {{O::Triangle, F::Weight}, [](const ModelState& m) { return m.triStyle.weight; }},
      {{O::Triangle, F::BorderOpacity}, [](const ModelState& m) { return m.triStyle.borderOpacity; }},
      {{O::Triangle, F::FillOpacity}, [](const ModelState& m) { return m.triStyle.fillOpacity; }},
      {{O::Fossils, F::Weight}, [](const ModelState& m) { return m.fossilStyle.weight; }},
      {{O::Fossils, F::BorderOpacity}, [](const ModelState& m) { return m.fossilStyle.borderOpacity; }},
      {{O::Fossils, F::FillOpacity}, [](const ModelState& m) { return m.fossilStyle.fillOpacity; }},
      {{O::Lines, F::Weight}, [](const ModelState& m) { return m.lineStyle[0].weight; }},
      {{O::PrincipalAxes, F::Weight}, [](const ModelState& m) { return m.PaxesStyle.weight; }},
      {{O::PrincipalAxes, F::BorderOpacity}, [](const ModelState& m) { return m.PaxesStyle.borderOpacity; }},
      {{O::LNFE, F::Weight}, [](const ModelState& m) { return m.LNFEstyle.weight; }},
      {{O::LNFE, F::BorderOpacity}, [](const ModelState& m) { return m.LNFEstyle.borderOpacity; }},
      {{O::Display, F::UndeformedOpacity}, [](const ModelState& m) { return m.UnDeformedOpacity; }},
  };
}

// Enum values as integers plus the typed text, to label failures inside the loops.
std::string Trace(StyleTarget t, const char* text) {
  return std::to_string(static_cast<int>(t.of)) + "/" + std::to_string(static_cast<int>(t.field)) + " <- \"" +
         text + "\"";
}

// Each target gets each text on a fresh start model: trailing letters are dropped, text with no
// number reads as 0, and every write counts as stored. A second start model is the reference that
// every other target must still match.
TEST(StyleEdits, EveryNumberLandsInItsOwnFieldReadLeniently) {
  const struct {
    const char* text;
    double value;
  } texts[] = {{"2.5x", 2.5}, {"", 0}, {"abc", 0}, {"50%", 50}, {"100", 100}};
  for (const NumberCase& c : NumberCases()) {
    for (const auto& t : texts) {
      SCOPED_TRACE(Trace(c.target, t.text));
      ModelState m = StartModel();
      EXPECT_EQ(WriteNumberText(m, c.target, t.text), NumberEntry::Stored);
      EXPECT_EQ(c.stored(m), t.value);
      // Every other number keeps its start value.
      const ModelState start = StartModel();
      for (const NumberCase& other : NumberCases())
        if (other.target != c.target) {
          EXPECT_EQ(other.stored(m), other.stored(start));
        }
    }
  }
}

// Every number is stored as the drawing uses it: a weight within
// 0..kMaxStrokeWidth, an opacity within 0..100 percent. A number beyond the
// range is held to its nearest end however far beyond it lies: a weight past
// the 32-bit floats and anything past the 64-bit ones (read as infinite) as
// well, so no typed number is refused and none is stored infinite.
TEST(StyleEdits, NumbersAreStoredAsDrawnAndNeverInfinite) {
  const struct {
    const char* text;
    NumberEntry weight;
    double weightValue;
    NumberEntry opacity;
    double opacityValue;
  } cases[] = {
      {"1e39", NumberEntry::Held, 1000, NumberEntry::Held, 100},  // no float holds it
      {"-1e39", NumberEntry::Held, 0, NumberEntry::Held, 0},
      {"3.5e38", NumberEntry::Held, 1000, NumberEntry::Held, 100},  // just past the largest float
      {"1e309", NumberEntry::Held, 1000, NumberEntry::Held, 100},   // infinite as a double too
      {"-1e309x", NumberEntry::Held, 0, NumberEntry::Held, 0},
      {"1e400", NumberEntry::Held, 1000, NumberEntry::Held, 100},
      {"-1e400", NumberEntry::Held, 0, NumberEntry::Held, 0},
      {"3e38", NumberEntry::Held, 1000, NumberEntry::Held, 100},  // the largest floats
      {"5000", NumberEntry::Held, 1000, NumberEntry::Held, 100},
      {"1000", NumberEntry::Stored, 1000, NumberEntry::Held, 100},
      {"150", NumberEntry::Stored, 150, NumberEntry::Held, 100},
      {"-3", NumberEntry::Held, 0, NumberEntry::Held, 0},
      {"1e-50", NumberEntry::Stored, 0, NumberEntry::Stored, 1e-50},  // a float rounds it to 0
  };
  for (const NumberCase& c : NumberCases()) {
    // Float32 targets are the weights; every other target here is an opacity, so each case row
    // carries both expectations.
    const bool weight = KindOf(c.target) == ValueKind::Float32;
    for (const auto& t : cases) {
      SCOPED_TRACE(Trace(c.target, t.text));
      ModelState m = StartModel();
      // 1e-50 lies within both ranges and is stored, yet a float weight rounds it to 0; 1000
      // itself is stored, not held. 3e38 fits in a float but lies past 1000, so it is held like
      // the larger values.
      ASSERT_EQ(WriteNumberText(m, c.target, t.text), weight ? t.weight : t.opacity);
      EXPECT_EQ(c.stored(m), weight ? t.weightValue : t.opacityValue);
      // The field shows the value stored.
      EXPECT_EQ(NumberText(m, c.target), NumberToText(c.stored(m)));
    }
  }
}

// The Lines row: a number for "Line #r" is held and shown again for that
// line, not for the "All lines" values.
TEST(StyleEdits, LinesRowShowsTheLineItWrites) {
  // A row argument of 2 writes lineStyle[2], while reading without a row shows element 0, still at
  // its start weight 1. Row 3 lies past nlines = 2 but is still written, held at 0.
  ModelState m = StartModel();
  m.nlines = 2;
  const StyleTarget lines{StyleOf::Lines, StyleField::Weight};
  ASSERT_EQ(WriteNumberText(m, lines, "4", 2), NumberEntry::Stored);
  EXPECT_EQ(NumberText(m, lines, 2), "4");
  EXPECT_EQ(NumberText(m, lines), "1");
  EXPECT_EQ(WriteNumberText(m, lines, "1e39", 2), NumberEntry::Held);
  EXPECT_EQ(NumberText(m, lines, 2), "1000");
  EXPECT_EQ(NumberText(m, lines), "1");
  EXPECT_EQ(WriteNumberText(m, lines, "-1e400", 3), NumberEntry::Held);
  for (int i = 0; i <= kMaxLines; ++i)
    EXPECT_EQ(m.lineStyle[static_cast<std::size_t>(i)].weight, i == 2 ? 1000.0f : i == 3 ? 0.0f : 1.0f) << i;
  // A row the chooser does not have writes nothing, and says so.
  const std::vector<std::uint8_t> before = WriteBinaryStream(m, {1247, 650}, "");
  EXPECT_EQ(WriteNumberText(m, lines, "2", 5), NumberEntry::Refused);
  EXPECT_EQ(WriteNumberText(m, lines, "2", -1), NumberEntry::Refused);
  EXPECT_EQ(WriteBinaryStream(m, {1247, 650}, ""), before);
}

// What the palette stores, the SVG writes: the box with the largest weight
// and opacities that can be typed keeps its element, fill included, and is
// written with the width and opacities the screen and the PDF draw.
TEST(StyleEdits, AnAbsurdEntryLeavesEveryElementInTheSvg) {
  // Every mark is set except the one hiding deformed objects, so both SVGs are written with the
  // same objects shown. Each numeric target gets three oversized texts in turn, and each is held
  // at its range end.
  PlacedModel placed({30, -60});
  ModelState& m = placed.m;
  m.marks.checked.fill(true);
  m.marks[MenuMark::PlotHideDeformedObjects] = false;
  const SvgWindowState w{0, 1247, 650, 0, 0, {}};
  std::string before;
  WriteSVGPlot(m, w, before);
  for (const NumberCase& c : NumberCases())
    for (const char* text : {"3e38", "1e39", "1e309"}) WriteNumberText(m, c.target, text);
  EXPECT_EQ(m.boxStyle.weight, 1000.0f);
  EXPECT_EQ(m.boxStyle.fillOpacity, 100.0);
  std::string after;
  WriteSVGPlot(m, w, after);
  for (const char* element : {"<polygon", "<circle", "<line", "<polyline"}) {
    auto count = [element](const std::string& t) {
      std::size_t n = 0;
      // Counts matches by searching again one character past each one found.
      for (std::size_t at = t.find(element); at != std::string::npos; at = t.find(element, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count(after), count(before)) << element;
  }
  EXPECT_NE(after.find("stroke-width:1000"), std::string::npos);
  // Opacities are stored in percent up to 100, yet every opacity the SVG writes lies within 0 to
  // 1; the number starts 8 characters on, just after "opacity:".
  for (std::size_t at = after.find("opacity:"); at != std::string::npos; at = after.find("opacity:", at + 1)) {
    const double opacity = ParseLenient(std::string_view(after).substr(at + 8));
    EXPECT_TRUE(opacity >= 0 && opacity <= 1) << after.substr(at, 20);
  }
}

// 0.1 has no exact float, so the weight holds the float nearest 0.1 and the opacity the double
// nearest; each is shown as 0.1. A longer opacity is shown with seven significant digits.
TEST(StyleEdits, WeightsAreFloatsOpacitiesDoubles) {
  ModelState m = StartModel();
  WriteNumberText(m, {StyleOf::Box, StyleField::Weight}, "0.1");
  WriteNumberText(m, {StyleOf::Box, StyleField::BorderOpacity}, "0.1");
  EXPECT_EQ(m.boxStyle.weight, 0.1f);
  EXPECT_EQ(m.boxStyle.borderOpacity, 0.1);
  // Shown as the float it is, not as the double nearest to it.
  EXPECT_EQ(NumberText(m, {StyleOf::Box, StyleField::Weight}), "0.1");
  EXPECT_EQ(NumberText(m, {StyleOf::Box, StyleField::BorderOpacity}), "0.1");
  m.boxStyle.borderOpacity = 12.345678901;
  EXPECT_EQ(NumberText(m, {StyleOf::Box, StyleField::BorderOpacity}), "12.34568");
}

TEST(StyleEdits, LinesRowChoosesTheStylesWritten) {
  const struct {
    const char* name;
    std::int64_t nlines;
    int row;
    std::vector<int> written;  // elements of lineStyle that change
  } cases[] = {
      {"All lines, two lines: element 0 and lines 1, 2", 2, 0, {0, 1, 2}},
      {"All lines, no line: element 0 only", 0, 0, {0}},
      {"Line #4 with two lines: line 4 only", 2, 4, {4}},
      {"Line #2: line 2 only", 4, 2, {2}},
      {"a damaged line count goes no further than line 4", 9, 0, {0, 1, 2, 3, 4}},
      {"a row the chooser does not have writes nothing", 2, 5, {}},
      {"no row chosen writes nothing", 2, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (StyleField field : {StyleField::Weight, StyleField::BorderColor}) {
      ModelState m = StartModel();
      m.nlines = c.nlines;
      if (field == StyleField::Weight)
        WriteNumberText(m, {StyleOf::Lines, field}, "3", c.row);
      else
        WriteColour(m, {StyleOf::Lines, field}, 0x123456, c.row);
      for (int i = 0; i <= kMaxLines; ++i) {
        const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
        const Style& s = m.lineStyle[static_cast<std::size_t>(i)];
        if (field == StyleField::Weight)
          EXPECT_EQ(s.weight, written ? 3.0f : 1.0f) << "element " << i;
        else
          EXPECT_EQ(s.borderColor, written ? 0x123456u : 0u) << "element " << i;
        EXPECT_EQ(s.borderOpacity, 100.0);  // never edited here
      }
    }
  }
}

// Lengthened writes longStyle and Lengthening writes lengStyle, while the Shortening pattern stays
// 0.
TEST(StyleEdits, ColoursPatternsAndFlagsReachTheirFields) {
  ModelState m = StartModel();
  WriteColour(m, {StyleOf::Circle, StyleField::FillColor}, 0x00AA00);
  WriteColour(m, {StyleOf::Circle, StyleField::BorderColor}, 0x0000AA);
  WriteColour(m, {StyleOf::Lengthened, StyleField::BorderColor}, 0x111111);
  EXPECT_EQ(m.circleStyle.fillColor, 0x00AA00u);
  EXPECT_EQ(m.circleStyle.borderColor, 0x0000AAu);
  EXPECT_EQ(m.longStyle.borderColor, 0x111111u);
  EXPECT_EQ(ColourOf(m, {StyleOf::Circle, StyleField::FillColor}), 0x00AA00u);

  WritePattern(m, {StyleOf::Lengthening, StyleField::LinePattern}, 1);
  EXPECT_EQ(m.lengStyle.linePattern, 1);
  EXPECT_EQ(m.shortStyle.linePattern, 0);

  WriteFlag(m, {StyleOf::Display, StyleField::NoColorByStrain}, true);
  WriteFlag(m, {StyleOf::Display, StyleField::UndeformedGray}, false);
  WriteFlag(m, {StyleOf::Display, StyleField::TriBisectors}, false);
  EXPECT_TRUE(m.noColorByStrain);
  EXPECT_FALSE(m.undeformedGray);
  EXPECT_FALSE(m.TriBisectors);

  // A target of the wrong kind writes nothing.
  const ModelState before = m;
  WriteColour(m, {StyleOf::Box, StyleField::Weight}, 0xFFFFFF);
  WriteNumberText(m, {StyleOf::Box, StyleField::FillColor}, "7");
  WritePattern(m, {StyleOf::Box, StyleField::FillOpacity}, 1);
  EXPECT_EQ(WriteBinaryStream(m, {1247, 650}, ""), WriteBinaryStream(before, {1247, 650}, ""));
}

// The top byte is 255 minus the picked alpha: 255 gives 0x00, 0 gives 0xFF, 0x80 gives 0x7F.
// ColourAlpha undoes it, 255 - 0x7F = 0x80.
TEST(StyleEdits, PickedColourTakesTheTransparencyByte) {
  EXPECT_EQ(PickedColour(0x12, 0x34, 0x56, 255), 0x00123456u);  // opaque
  EXPECT_EQ(PickedColour(0x12, 0x34, 0x56, 0), 0xFF123456u);
  EXPECT_EQ(PickedColour(0xFF, 0, 0, 0x80), 0x7FFF0000u);
  EXPECT_EQ(ColourAlpha(0x7FFF0000u), 0x80);
}

// Lines and the Shortening border colour repaint both canvases; principal axes, display options,
// fossils and the box repaint only the plot. An LNFE change repaints the Mohr diagram for its
// opacity but not for its weight, and a Lengthened pattern repaints nothing.
TEST(StyleEdits, RepaintFollowsWhatEachCanvasDraws) {
  using O = StyleOf;
  using F = StyleField;
  const struct {
    StyleTarget t;
    Repaint r;
  } cases[] = {
      {{O::Box, F::Weight}, Repaint::Plot},
      {{O::Fossils, F::FillColor}, Repaint::Plot},
      {{O::Lines, F::Weight}, Repaint::PlotAndMohr},
      {{O::Lines, F::BorderColor}, Repaint::PlotAndMohr},
      {{O::LNFE, F::Weight}, Repaint::Plot},  // the Mohr diagram ignores its width
      {{O::LNFE, F::BorderOpacity}, Repaint::PlotAndMohr},
      {{O::PrincipalAxes, F::BorderColor}, Repaint::Plot},
      {{O::Shortening, F::BorderColor}, Repaint::PlotAndMohr},
      {{O::Lengthened, F::LinePattern}, Repaint::None},
      {{O::Display, F::NoColorByStrain}, Repaint::Plot},
      {{O::Display, F::TriBisectors}, Repaint::Plot},
      {{O::Display, F::UndeformedOpacity}, Repaint::Plot},
  };
  for (const auto& c : cases) EXPECT_EQ(RepaintAfter(c.t), c.r);
}

// Lengthening and Lengthened patterns saved to the binary stream and opened into a fresh start
// model come back as 1, while Shortening keeps 0; the stream must be accepted before anything is
// read.
TEST(StyleEdits, PatternSurvivesSaveAndOpen) {
  ModelState m = StartModel();
  FakeObserver obs(m);
  WritePattern(m, {StyleOf::Lengthening, StyleField::LinePattern}, 1);
  WritePattern(m, {StyleOf::Lengthened, StyleField::LinePattern}, 1);
  const std::vector<std::uint8_t> bytes = WriteBinaryStream(m, obs);

  ModelState opened = StartModel();
  FakeObserver openedObs(opened);
  ASSERT_EQ(OpenBinaryStream(bytes.data(), bytes.size(), "m.qndl", opened, openedObs).status,
            OpenStatus::Accepted);
  EXPECT_EQ(PatternOf(opened, {StyleOf::Shortening, StyleField::LinePattern}), 0);
  EXPECT_EQ(PatternOf(opened, {StyleOf::Lengthening, StyleField::LinePattern}), 1);
  EXPECT_EQ(PatternOf(opened, {StyleOf::Lengthened, StyleField::LinePattern}), 1);
}

}  // namespace
}  // namespace qd::test
