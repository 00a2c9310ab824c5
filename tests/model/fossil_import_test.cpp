/*
 * Tests how fossil outline text is read and imported. ParseFossilText splits text into outlines of
 * vertices, taking the field delimiter from the first line. ImportFossilText then scales and
 * centres those outlines in the canvas, clears the model's lines and steps, and updates the
 * observer's chooser, table and marks. A refused import must leave both the model and the observer
 * exactly as they were, which is checked with FirstDifference against copies taken beforehand.
 * Imported outlines must also survive a write and reopen of the binary model file.
 */
#include "model/fossil_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/info_table.h"
#include "model/model_file.h"
#include "support/fake_observer.h"
#include "support/state_compare.h"

namespace qd {
namespace {

using test::FakeObserver;
using test::FirstDifference;

// On refusal the current test fails with the parser's message, but the helper still returns
// whatever the outline list holds.
FossilOutlineList Parse(const std::string& text) {
  FossilOutlineList outlines;
  std::string message;
  EXPECT_TRUE(ParseFossilText(text, outlines, message)) << message;
  return outlines;
}

// The expected value is a list of outlines, each a list of vertices. A missing or non-numeric
// field reads as 0, and fields after the second are ignored: "abc,-3.5e1,99" gives (0, -35).
TEST(FossilParse, DelimiterIsChosenFromTheFirstLine) {
  struct Case {
    const char* text;
    FossilOutlineList expected;
  };
  const Case cases[] = {
      {"1\t2\n3\t4", {{{1, 2}, {3, 4}}}},
      {"1,2\n3,4", {{{1, 2}, {3, 4}}}},
      {"1 2\n3 4", {{{1, 2}, {3, 4}}}},
      // Tab wins over comma and blank; later lines split at the tab only.
      {"1\t2,5\n3,4\t6", {{{1, 2}, {3, 6}}}},
      // Comma chosen: a later line with a blank is read whole as field 1.
      {"10,20\n30 40", {{{10, 20}, {30, 0}}}},
      // Two blanks make an empty second field: y reads 0.
      {"1 2\n5  6", {{{1, 2}, {5, 0}}}},
      // A missing field, text and further fields.
      {"1,2\n7\nabc,-3.5e1,99", {{{1, 2}, {7, 0}, {0, -35}}}},
      // A line of blanks only is a vertex at (0, 0).
      {"1 2\n   ", {{{1, 2}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    const FossilOutlineList got = Parse(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t j = 0; j < got.size(); ++j)
      EXPECT_EQ(got[j], c.expected[j]) << c.text;
  }

  // Refused texts are empty, a lone field, a first line that is empty under either line ending,
  // and semicolon fields. All of them get one message, compared character for character.
  for (const char* refused : {"", "12", "\n1 2\n3 4", "\r\n1,2", "1;2\n3;4"}) {
    FossilOutlineList outlines;
    std::string message;
    EXPECT_FALSE(ParseFossilText(refused, outlines, message)) << refused;
    EXPECT_EQ(message,
              "File either does not have enought fields or does not use tab, space, or comma as a "
              "field delimiter. Can't read this file");
  }
}

TEST(FossilParse, LineEndsAndEmptyLines) {
  const FossilOutlineList expected = {{{0, 0}, {10, 0}, {10, 5}}, {{1, 1}, {2, 2}}};
  // LF, CRLF, lone CR, a leading byte order mark and mixed endings all give the same two outlines.
  // A run of empty lines separates outlines only once, and trailing empty lines add no outline.
  for (const char* text : {
           "0,0\n10,0\n10,5\n\n1,1\n2,2\n",
           "0,0\r\n10,0\r\n10,5\r\n\r\n1,1\r\n2,2\r\n",
           "0,0\r10,0\r10,5\r\r1,1\r2,2",
           "\xEF\xBB\xBF" "0,0\n10,0\n10,5\n\n1,1\n2,2",     // byte order mark
           "0,0\n10,0\n10,5\n\n\n\n1,1\n2,2\n\n\n\n",       // runs of empty lines
           "0,0\n10,0\n10,5\r\n\n1,1\r2,2\r\n\r\n",          // mixed
       }) {
    EXPECT_EQ(Parse(text), expected) << text;
  }
}

TEST(FossilParse, VertexCapIsKept) {
  EXPECT_EQ(kMaxFossilVertices, 10'000'000);
  FossilOutlineList outlines;
  std::string message;
  // The optional fourth argument caps the vertex count summed over all outlines: three vertices
  // pass a cap of 3 and four fail it.
  EXPECT_TRUE(ParseFossilText("1 1\n2 2\n\n3 3", outlines, message, 3));
  EXPECT_FALSE(ParseFossilText("1 1\n2 2\n\n3 3\n4 4", outlines, message, 3));
  EXPECT_EQ(message, kFossilTooManyVerticesMessage);
  // A refused parse leaves the output list empty.
  EXPECT_TRUE(outlines.empty());
}

// The window of a fresh start: canvas 1247 x 650.
struct Fixture {
  ModelState m;
  // Members initialise in declaration order, so m exists before the observer is built from it.
  FakeObserver observer{m};
};

TEST(FossilImport, HundredByFiftyOutlineFillsHalfTheCanvasCentred) {
  Fixture f;
  // These non-default values let the test see the import reset lines and steps to 0.
  f.m.nlines = 2;
  f.m.nstep = 7;
  f.m.circle = true;
  const ImportResult result =
      ImportFossilText("1000 2000\n1100 2000\n1100 2050\n1000 2050\n", f.m, f.observer);
  ASSERT_TRUE(result.ok) << result.message;

  // sx = 1247 / 200 = 6.235, sy = 650 / 100 = 6.5: the scale is 6.235.
  const double tolerance = 1e-9;
  // The half-width is 50 * 6.235 = 311.75 and the half-height is 25 * 6.235 = 155.875, both about
  // the canvas centre (623.5, 325).
  EXPECT_NEAR(f.m.fossil(1, 1).x, 623.5 - 311.75, tolerance);
  EXPECT_NEAR(f.m.fossil(1, 2).x, 623.5 + 311.75, tolerance);
  EXPECT_NEAR(f.m.fossil(1, 1).y, 325 - 155.875, tolerance);
  EXPECT_NEAR(f.m.fossil(1, 3).y, 325 + 155.875, tolerance);
  EXPECT_NEAR(f.m.circRad, 311.75, tolerance);
  EXPECT_EQ(f.m.CircCenter, (Vertex{623.5, 325}));
  EXPECT_EQ(f.m.BoxCoords[0], (Vertex{623.5, 325}));
  EXPECT_NEAR(f.m.BoxCoords[1].x, 623.5 - 311.75, tolerance);
  EXPECT_NEAR(f.m.BoxCoords[3].y, 325 + 311.75, tolerance);
  EXPECT_EQ(f.m.InitBoxCoords, f.m.BoxCoords);
  EXPECT_NEAR(f.m.circCoords[1].y, 325 - 311.75, tolerance);  // the circle around them
  EXPECT_EQ(f.m.initfossil, f.m.fossil);

  EXPECT_EQ(f.m.nFossil, 1);
  // Slot 0 is unused; entry k holds the vertex count of outline k.
  EXPECT_EQ(f.m.nVertFossil, (std::vector<std::int64_t>{0, 4}));
  // bound1 is the outline count and bound2 the vertex count of the longest outline.
  EXPECT_EQ(f.m.fossil.bound1, 1);
  EXPECT_EQ(f.m.fossil.bound2, 4);
  EXPECT_TRUE(f.m.FossilEntered);
  EXPECT_EQ(f.m.nlines, 0);
  EXPECT_EQ(f.m.nstep, 0);
  EXPECT_EQ(f.m.allLines.ColBound(), 0);
  EXPECT_TRUE(f.m.marks[MenuMark::PlotFossil]);
  EXPECT_GE(f.observer.marksChanges, 1);
  EXPECT_GE(f.observer.plotInvalidations, 1);

  // The chooser shows the three bisectors; the table the single row of step 0.
  EXPECT_EQ(f.observer.chooser, (std::vector<std::string>{"Triangle bisector 1", "Triangle bisector 2",
                                                          "Triangle bisector 3"}));
  EXPECT_EQ(f.observer.chooserIndex, 0);
  ASSERT_EQ(f.observer.table.size(), 1u);
  EXPECT_EQ(f.observer.table[0], TableCells(0, f.m.allLines(1, 0)));
}

TEST(FossilImport, OutlinesAnywhereAreCentredByTheirOwnExtent) {
  // All negative, and all beyond 10000: the box is the outlines' own.
  for (double offset : {-5000.0, -300.0, 20000.0}) {
    Fixture f;
    char text[200];
    std::snprintf(text, sizeof text, "%g,%g\n%g,%g\n%g,%g\n", offset, offset, offset + 200, offset,
                  offset + 200, offset + 100);
    ASSERT_TRUE(ImportFossilText(text, f.m, f.observer).ok) << offset;
    // sx = 1247 / 400 = 3.1175 < sy = 650 / 200 = 3.25.
    const double half = 100 * 3.1175;
    EXPECT_NEAR(f.m.fossil(1, 1).x, 623.5 - half, 1e-6) << offset;
    EXPECT_NEAR(f.m.fossil(1, 2).x, 623.5 + half, 1e-6) << offset;
    EXPECT_NEAR(f.m.fossil(1, 1).y, 325 - half / 2, 1e-6) << offset;
    EXPECT_NEAR(f.m.fossil(1, 3).y, 325 + half / 2, 1e-6) << offset;
    EXPECT_NEAR(f.m.circRad, half, 1e-6) << offset;
  }
}

TEST(FossilImport, OutlinesAreKeptRaggedAndNoneIsEmpty) {
  Fixture f;
  // Input is a one-vertex outline, then a 500-vertex one, with runs of empty lines before and
  // after. No empty outline is made, and the stored rows stay ragged.
  std::string text = "0 0\n\n\n";
  for (int k = 0; k < 500; ++k) text += std::to_string(k) + " " + std::to_string(k % 7) + "\n";
  text += "\n\n";
  ASSERT_TRUE(ImportFossilText(text, f.m, f.observer).ok);
  EXPECT_EQ(f.m.nFossil, 2);
  EXPECT_EQ(f.m.nVertFossil, (std::vector<std::int64_t>{0, 1, 500}));
  EXPECT_EQ(f.m.fossil.VertexCount(1), 1);
  EXPECT_EQ(f.m.fossil.VertexCount(2), 500);
  EXPECT_EQ(f.m.initfossil.VertexCount(1), 1);
  EXPECT_EQ(f.m.fossil.bound1, 2);
  EXPECT_EQ(f.m.fossil.bound2, 500);
}

TEST(FossilImport, LastOutlineOfThreeOrFewerLeavesTheFossilFlagAsItWas) {
  // The last outline here has three vertices, so FossilEntered keeps its previous value either
  // way.
  for (bool was : {false, true}) {
    Fixture f;
    f.m.FossilEntered = was;
    ASSERT_TRUE(ImportFossilText("0 0\n9 0\n9 9\n0 9\n\n1 1\n2 2\n3 1", f.m, f.observer).ok);
    EXPECT_EQ(f.m.FossilEntered, was);
    EXPECT_TRUE(f.m.marks[MenuMark::PlotFossil]);  // rescaling still happens
  }
  Fixture f;
  // In this order the last outline has four vertices, which sets the flag.
  ASSERT_TRUE(ImportFossilText("1 1\n2 2\n3 1\n\n0 0\n9 0\n9 9\n0 9\n", f.m, f.observer).ok);
  EXPECT_TRUE(f.m.FossilEntered);
}

TEST(FossilImport, RefusedFilesChangeNothing) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  using namespace std::string_view_literals;
  // Each refusal has its own message constant. Any NUL byte, wherever it sits, marks the text as
  // binary. Outlines of a single point, or of all-equal points, have no extent. An infinite
  // coordinate, or an extent wider than a double can hold, is too large.
  const Case cases[] = {
      {"12\n34", kFossilDelimiterMessage},
      // A binary file: a model file's magic, a NUL anywhere later.
      {"\x14Quendalor3binaryfile\0\0\x80?"sv, kFossilBinaryMessage},
      {"1,2\n3,4\n5,6\0"sv, kFossilBinaryMessage},
      {"", kFossilDelimiterMessage},
      {"5,5", kFossilNoExtentMessage},                  // one vertex
      {"5,5\n5,5\n\n5,5\n", kFossilNoExtentMessage},    // all equal
      {"1e999,0\n0,0", kFossilTooLargeMessage},         // infinite
      {"-1e308,0\n1e308,0", kFossilTooLargeMessage},    // extent beyond a double
  };
  for (const Case& c : cases) {
    Fixture f;
    // Non-default state is set up so that any partial import or reset would show as a difference.
    f.m.nlines = 3;
    f.m.nstep = 2;
    f.m.nFossil = 1;
    f.m.nVertFossil = {0, 1};
    f.m.fossil.SetVertexCount(1, 1);
    f.observer.table.resize(3);
    const ModelState before = f.m;
    const FakeObserver observerBefore = f.observer;
    const ImportResult result = ImportFossilText(c.text, f.m, f.observer);
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_EQ(result.message, c.message) << c.text;
    EXPECT_EQ(FirstDifference(before, f.m), "") << c.text;
    EXPECT_EQ(FirstDifference(observerBefore, f.observer), "") << c.text;
  }
}

TEST(FossilImport, OneDirectionWithoutExtentScalesByTheOther) {
  Fixture f;
  ASSERT_TRUE(ImportFossilText("0 7\n100 7\n50 7", f.m, f.observer).ok);
  EXPECT_NEAR(f.m.fossil(1, 1).x, 623.5 - 311.75, 1e-9);
  EXPECT_NEAR(f.m.fossil(1, 2).x, 623.5 + 311.75, 1e-9);
  EXPECT_EQ(f.m.fossil(1, 3).y, 325);
  EXPECT_TRUE(std::isfinite(f.m.circRad));
}

TEST(FossilImport, ImportedOutlinesSurviveTheModelFile) {
  Fixture f;
  ASSERT_TRUE(ImportFossilText("0 0\n9 0\n9 9\n0 9\n\n1 1\n2 2\n3 1\n5 5\n6 1", f.m, f.observer).ok);
  // The file is written from the model and observer and reopened into a fresh fixture. Outlines,
  // initial outlines and vertex counts must compare equal.
  const std::vector<std::uint8_t> bytes = WriteBinaryStream(f.m, f.observer);
  Fixture g;
  ASSERT_EQ(OpenBinaryStream(bytes.data(), bytes.size(), "f.qndl", g.m, g.observer).status,
            OpenStatus::Accepted);
  EXPECT_EQ(g.m.fossil, f.m.fossil);
  EXPECT_EQ(g.m.initfossil, f.m.initfossil);
  EXPECT_EQ(g.m.nVertFossil, f.m.nVertFossil);
}

TEST(FossilImport, FileThatCannotBeReadIsReported) {
  Fixture f;
  const ImportResult result = ImportFossilFile("/nonexistent/outlines.txt", f.m, f.observer);
  EXPECT_FALSE(result.ok);
  // The message quotes only the file's own name, without its directory.
  EXPECT_NE(result.message.find("\"outlines.txt\""), std::string::npos);
}

}  // namespace
}  // namespace qd
