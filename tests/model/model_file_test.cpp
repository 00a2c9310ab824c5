#include "model/model_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/info_table.h"
#include "model/shear_steps.h"
#include "platform/byte_stream.h"
#include "support/fake_observer.h"
#include "support/placed_model.h"
#include "support/state_compare.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using test::FakeObserver;
using test::FirstDifference;
using Bytes = std::vector<std::uint8_t>;

// The golden model file, read once for all the tests.
const Bytes& Golden() {
  static const Bytes bytes = test::FileContents<Bytes>(std::string(QD_TEST_DATA_DIR) + "/golden_model.qndl");
  return bytes;
}

// Where the fields of the golden file lie: 2 lines, 2 steps, outlines of 3
// and 5 vertices, line records (5, 2). Worked out from the field sizes.
struct GoldenLayout {
  static constexpr std::size_t kNlines = 1425;             // after fields 1-10
  static constexpr std::size_t kNstep = kNlines + 4 + 64;  // field 12: 2 lines x 2 ends
  static constexpr std::size_t kNFossil = kNstep + 4 + 192 + 1;  // field 14: 4 rows x 3 steps
  static constexpr std::size_t kU1 = kNFossil + 4;
  static constexpr std::size_t kU2 = kU1 + 4;
  static constexpr std::size_t kV1 = kU2 + 4;
  static constexpr std::size_t kV2 = kV1 + 4 + 3 * 16;
  static constexpr std::size_t kInitV1 = kV2 + 4 + 5 * 16 + 80 + 144 + 48 + 64 + 32;
  static constexpr std::size_t kA1 = kInitV1 + 4 + 48 + 4 + 80;
  static constexpr std::size_t kA2 = kA1 + 4;
  static constexpr std::size_t kCanvas = kA2 + 4 + 5 * 3 * 32;
  static constexpr std::size_t kLog = 3271;
};

void PutInt32(Bytes& bytes, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

std::int32_t GetInt32(const Bytes& bytes, std::size_t at) {
  ByteReader r(bytes.data() + at, 4);
  return r.ReadInt32();
}

OpenResult Open(const Bytes& bytes, ModelState& m, FakeObserver& observer,
                std::string_view name = "model.qndl") {
  return OpenBinaryStream(bytes.data(), bytes.size(), name, m, observer);
}

// A model in which every stored number differs from every other, with
// colours that carry an alpha byte and a weight of 2.5. The opacities have
// their own run within 0..100 percent, where opening keeps them as they are.
ModelState PopulatedModel() {
  ModelState m;
  double v = 1.0;
  const auto next = [&v] { return v += 1.0; };
  double percent = 0.75;
  const auto opacity = [&percent] { return percent += 1.0; };
  const auto vertex = [&] { return Vertex{next(), next()}; };
  const auto style = [&](Colour border, Colour fill) {
    Style s;
    s.weight = 2.5f;
    s.fillColor = fill;
    s.fillOpacity = opacity();
    s.borderColor = border;
    s.borderOpacity = opacity();
    s.linePattern = 1;
    return s;
  };
  m.box = m.circle = m.lines = true;
  for (auto& p : m.BoxCoords) p = vertex();
  for (auto& p : m.InitBoxCoords) p = vertex();
  m.circRad = next();
  m.CircCenter = vertex();
  for (std::size_t i = 1; i <= 72; ++i) m.circCoords[i] = vertex();
  for (std::size_t i = 1; i <= 9; ++i) m.TriCoords[i] = vertex(), m.InitTriCoords[i] = vertex();
  m.nlines = 3;
  m.nstep = 4;
  for (std::size_t i = 1; i <= 3; ++i)
    for (std::size_t j = 1; j <= 2; ++j) m.LnCoords[i][j] = vertex(), m.InitLnCoords[i][j] = vertex();
  for (std::size_t i = 1; i <= 3; ++i) m.firstLength[i] = next(), m.prevLength[i] = next();
  for (std::size_t k = 1; k <= 3; ++k) m.firstTriLength[k] = next(), m.prevTriLength[k] = next();
  m.ParticlePaths.Resize(6, 4);
  for (std::int64_t r = 1; r <= 6; ++r)
    for (std::int64_t s = 0; s <= 4; ++s) m.ParticlePaths(r, s) = vertex();
  m.allLines.Resize(6, 4);
  for (std::int64_t r = 1; r <= 6; ++r)
    for (std::int64_t s = 0; s <= 4; ++s) m.allLines(r, s) = {next(), next(), next(), next()};
  m.FossilEntered = true;
  m.nFossil = 2;
  m.nVertFossil = {0, 4, 6};
  m.fossil.ResizeOutlines(2);
  m.initfossil.ResizeOutlines(2);
  for (std::int64_t j = 1; j <= 2; ++j) {
    m.fossil.SetVertexCount(j, m.nVertFossil[static_cast<std::size_t>(j)]);
    m.initfossil.SetVertexCount(j, m.nVertFossil[static_cast<std::size_t>(j)]);
    for (std::int64_t k = 1; k <= m.fossil.VertexCount(j); ++k)
      m.fossil(j, k) = vertex(), m.initfossil(j, k) = vertex();
  }
  m.fossil.bound1 = m.initfossil.bound1 = 2;
  m.fossil.bound2 = m.initfossil.bound2 = 6;
  m.ex = 0.1;
  m.ey = -0.3;
  m.gam = 0.7;
  m.UnDeformedOpacity = 35;
  m.nFrames = 77;
  m.pureShear = true;
  m.TriBisectors = true;
  m.noColorByStrain = true;
  m.boxStyle = style(0x7F010203, 0x00040506);
  m.circleStyle = style(0x00070809, 0x010A0B0C);
  m.triStyle = style(0x000D0E0F, 0x00101112);
  m.fossilStyle = style(0x00131415, 0xFF161718);
  for (std::size_t i = 0; i <= 4; ++i) m.lineStyle[i] = style(0x20202020u + static_cast<Colour>(i), 0x00303030);
  m.PaxesStyle = style(0x008000FF, 0);
  m.LNFEstyle = style(0x004C4C4C, 0);
  m.shortStyle = style(0x110000FF, 0);
  m.lengStyle = style(0x0000FF00, 0);
  m.longStyle = style(0x00FF0000, 0);
  m.lengStyle.linePattern = 0;
  m.marks[MenuMark::PlotBox] = true;
  m.marks[MenuMark::PlotParticlePaths] = true;
  m.marks[MenuMark::WindowsInspector] = true;
  m.marks[MenuMark::PlotHideDeformedObjects] = true;
  return m;
}

// A live model that differs from PopulatedModel in everything the file does
// not store.
void SetUnstored(ModelState& m) {
  m.Langle = {0, 30, -30, 60, 90};
  m.boxLines = true;
  m.SimpleShear = true;
  m.GeneralShear = true;
  m.kFrame = 12;
  m.draggingObjects = true;
  m.circCoords[0] = {5, 6};
  m.TriCoords[0] = {7, 8};
  m.InitTriCoords[0] = {9, 10};
  m.LnCoords[4][1] = {11, 12};
  m.InitLnCoords[4][2] = {13, 14};
  m.firstLength[4] = 15;
  m.prevLength[0] = 16;
  m.firstTriLength[0] = 17;
  m.lineStyle[4].weight = 9;
  m.lineStyle[4].borderColor = 0x00ABCDEF;
  m.lineStyle[1].fillColor = 0x00123456;  // not stored for lines
  m.lineStyle[1].linePattern = 1;
  m.boxStyle.linePattern = 1;
  m.PaxesStyle.fillOpacity = 44;
  m.shortStyle.weight = 6;
  m.longStyle.borderOpacity = 12;
  m.marks[MenuMark::PlotHideDeformedObjects] = false;
  m.marks[MenuMark::WindowsMohrsCircleTab] = true;
}

TEST(ModelFileWrite, ModelRightAfterStartHas2303BytesBeforeItsLog) {
  ModelState m;
  const Bytes empty = WriteBinaryStream(m, CanvasSize{1247, 650}, "");
  EXPECT_EQ(empty.size(), 2303u);
  const Bytes head = {20, 'Q', 'u', 'e', 'n', 'd', 'a', 'l', 'o', 'r', '3',
                      'b', 'i', 'n', 'a', 'r', 'y', 'f', 'i', 'l', 'e'};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), empty.begin()));
  // No fossil: fields 15 to 18 still hold the flag, 0 and the bounds 1 and 400.
  EXPECT_EQ(GetInt32(empty, 1434), 0);
  EXPECT_EQ(GetInt32(empty, 1438), 1);
  EXPECT_EQ(GetInt32(empty, 1442), 400);

  const std::string log = "Start of Run\n\xC2\xB0";
  const Bytes withLog = WriteBinaryStream(m, CanvasSize{1247, 650}, log);
  ASSERT_EQ(withLog.size(), 2303u + log.size());
  EXPECT_TRUE(std::equal(empty.begin(), empty.end(), withLog.begin()));
  EXPECT_EQ(std::string(withLog.begin() + 2303, withLog.end()), log);
}

TEST(ModelFileWrite, SizeFollowsTheCountsAndMissingElementsAreZeros) {
  // N = 2, S = 5, F = 2 with 3 and 4 vertices, records (5, 5).
  ModelState m;
  m.nlines = 2;
  m.nstep = 5;
  m.ParticlePaths.Resize(4, 5);
  m.allLines.Resize(5, 5);
  m.nFossil = 2;
  m.nVertFossil = {0, 3, 4};
  m.fossil.ResizeOutlines(2);
  m.fossil.SetVertexCount(1, 3);
  m.fossil.SetVertexCount(2, 4);
  m.initfossil = m.fossil;
  m.fossil.bound1 = 2;
  m.fossil.bound2 = 4;
  const std::size_t expected = 2111 + 108 * 2 + 32 * 2 * 6 + (8 + 32 * 3) + (8 + 32 * 4) + 32 * 5 * 6;
  EXPECT_EQ(WriteBinaryStream(m, CanvasSize{}, "").size(), expected);

  // Between Add Objects and the first drag: four lines, but the particle
  // paths and records still have the shape of a run without lines, and an
  // outline holds fewer vertices than its count says.
  ModelState placing;
  placing.nlines = 4;
  placing.ParticlePaths.Resize(0, 0);
  placing.allLines.Resize(3, 0);
  placing.nFossil = 1;
  placing.nVertFossil = {0, 2};
  placing.fossil.SetVertexCount(1, 1);
  placing.fossil(1, 1) = {3, 4};
  const Bytes bytes = WriteBinaryStream(placing, CanvasSize{}, "");
  EXPECT_EQ(bytes.size(), 2111u + 108 * 4 + 32 * 4 * 1 + (8 + 32 * 2) + 32 * 3 * 1);

  // The file reads back: the missing points are zeros.
  ModelState back;
  FakeObserver observer(back);
  ASSERT_EQ(Open(bytes, back, observer).status, OpenStatus::Accepted);
  EXPECT_EQ(back.ParticlePaths.RowBound(), 8);
  EXPECT_EQ(back.ParticlePaths(8, 0), Vertex{});
  EXPECT_EQ(back.fossil.VertexCount(1), 2);
  EXPECT_EQ(back.fossil(1, 1), (Vertex{3, 4}));
  EXPECT_EQ(back.fossil(1, 2), Vertex{});
}

TEST(ModelFileRoundTrip, PopulatedModelComesBackFieldForField) {
  const ModelState saved = PopulatedModel();
  const Bytes bytes = WriteBinaryStream(saved, CanvasSize{1000, 600}, "Stored log\n");

  ModelState live;
  SetUnstored(live);
  FakeObserver observer(live);
  observer.log = "Earlier text\n";
  observer.chooser = {"Triangle bisector 1", "Triangle bisector 2", "Triangle bisector 3", "Line 1"};
  observer.chooserIndex = 3;
  const ModelState before = live;

  const OpenResult result = Open(bytes, live, observer);
  ASSERT_EQ(result.status, OpenStatus::Accepted) << result.message;
  EXPECT_EQ(result.message, "");

  // What the model should now be: the saved model, with every colour opaque
  // and every member the file does not store as it was before.
  ModelState expected = saved;
  for (Style* s : {&expected.boxStyle, &expected.circleStyle, &expected.triStyle,
                   &expected.fossilStyle, &expected.PaxesStyle, &expected.LNFEstyle,
                   &expected.shortStyle, &expected.lengStyle, &expected.longStyle}) {
    s->borderColor &= 0x00FFFFFF;
    s->fillColor &= 0x00FFFFFF;
  }
  for (auto& s : expected.lineStyle) s.borderColor &= 0x00FFFFFF;
  // The entered angles are not stored: the file's lines take the angles at
  // which their undeformed copies lie; the rest keep theirs.
  expected.Langle = before.Langle;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(saved.nlines); ++i)
    expected.Langle[i] = SegmentAngle(saved.InitLnCoords[i][1], saved.InitLnCoords[i][2]);
  expected.boxLines = expected.draggingObjects = true;
  // The kind of the last step is the file's: a simple or general step of the
  // running program is no step of this model.
  expected.SimpleShear = expected.GeneralShear = false;
  expected.kFrame = before.kFrame;
  expected.circCoords[0] = before.circCoords[0];
  expected.TriCoords[0] = before.TriCoords[0];
  expected.InitTriCoords[0] = before.InitTriCoords[0];
  expected.LnCoords[4] = before.LnCoords[4];
  expected.InitLnCoords[4] = before.InitLnCoords[4];
  expected.firstLength[4] = before.firstLength[4];
  expected.prevLength[0] = before.prevLength[0];
  expected.firstTriLength[0] = before.firstTriLength[0];
  expected.lineStyle[4] = before.lineStyle[4];
  for (std::size_t i = 0; i <= 3; ++i) {
    expected.lineStyle[i].fillColor = before.lineStyle[i].fillColor;
    expected.lineStyle[i].fillOpacity = before.lineStyle[i].fillOpacity;
    expected.lineStyle[i].linePattern = before.lineStyle[i].linePattern;
  }
  for (auto [e, b] : {std::pair{&expected.boxStyle, &before.boxStyle},
                      std::pair{&expected.circleStyle, &before.circleStyle},
                      std::pair{&expected.triStyle, &before.triStyle},
                      std::pair{&expected.fossilStyle, &before.fossilStyle}})
    e->linePattern = b->linePattern;
  for (auto [e, b] : {std::pair{&expected.PaxesStyle, &before.PaxesStyle},
                      std::pair{&expected.LNFEstyle, &before.LNFEstyle}}) {
    e->fillColor = b->fillColor;
    e->fillOpacity = b->fillOpacity;
    e->linePattern = b->linePattern;
  }
  for (auto [e, b] : {std::pair{&expected.shortStyle, &before.shortStyle},
                      std::pair{&expected.lengStyle, &before.lengStyle},
                      std::pair{&expected.longStyle, &before.longStyle}}) {
    const Style kept = *e;
    *e = *b;
    e->linePattern = kept.linePattern;
    e->borderColor = kept.borderColor;
  }
  expected.marks[MenuMark::PlotHideDeformedObjects] = false;
  expected.marks[MenuMark::WindowsMohrsCircleTab] = true;

  EXPECT_EQ(FirstDifference(expected, live), "");
  EXPECT_EQ(live.boxStyle.weight, 2.5f);
  EXPECT_EQ(live.boxStyle.borderColor, 0x00010203u);

  // The window: canvas size, marks, log after the earlier text, chooser on
  // its first row and the first bisector's rows for steps 0 to 4.
  EXPECT_EQ(observer.canvas.width, 1000);
  EXPECT_EQ(observer.canvas.height, 600);
  EXPECT_EQ(observer.marksChanges, 1);
  EXPECT_EQ(observer.log, "Earlier text\nStored log\n");
  const std::vector<std::string> rows = {"Triangle bisector 1", "Triangle bisector 2",
                                         "Triangle bisector 3", "Line 1", "Line 2", "Line 3"};
  EXPECT_EQ(observer.chooser, rows);
  EXPECT_EQ(observer.chooserIndex, 0);
  ASSERT_EQ(observer.table.size(), 5u);
  for (std::size_t s = 0; s < 5; ++s) {
    EXPECT_EQ(observer.table[s][0], std::to_string(s));
    EXPECT_EQ(observer.table[s], TableCells(static_cast<std::int64_t>(s), live.allLines(1, static_cast<std::int64_t>(s))));
  }
  EXPECT_GE(observer.plotInvalidations, 1);
  EXPECT_TRUE(observer.recordedKinds.empty());  // opening writes no log entry of its own

  // Written again, the model gives the very same file.
  EXPECT_EQ(WriteBinaryStream(live, observer.canvas, "Stored log\n"), bytes);
}

TEST(ModelFileOpen, LinesTakeTheAnglesTheyWereEnteredAtNotThoseOfTheModelBefore) {
  // Lines entered at 30 and -60 degrees, saved, opened into a program whose
  // last model held its line 1 (-999) and had its line 2 at 45 degrees.
  test::PlacedModel saved({30, -60});
  const Bytes bytes = WriteBinaryStream(saved.m, CanvasSize{1247, 650}, "log");
  test::PlacedModel live({-999, 45, 10});
  ASSERT_EQ(Open(bytes, live.m, live.obs).status, OpenStatus::Accepted);
  EXPECT_NEAR(live.m.Langle[1], 30, 1e-9);
  EXPECT_NEAR(live.m.Langle[2], -60, 1e-9);
  EXPECT_EQ(live.m.Langle[3], 10);  // no line 3 in the file: unused, kept

  // A step moves line 1, which nothing holds in this model.
  live.m.ex = 1;
  live.m.ey = -0.5;
  const Vertex before = live.m.LnCoords[1][1];
  PureT(live.m, live.obs);
  EXPECT_NE(live.m.LnCoords[1][1], before);
}

TEST(ModelFileGolden, IsReadAndWrittenAgainByteForByte) {
  const Bytes& golden = Golden();
  ASSERT_EQ(golden.size(), 3550u) << "run tests/data/make_golden_model.py";

  ModelState m;
  FakeObserver observer(m);
  observer.log.clear();
  ASSERT_EQ(Open(golden, m, observer).status, OpenStatus::Accepted);

  EXPECT_EQ(m.nlines, 2);
  EXPECT_EQ(m.nstep, 2);
  EXPECT_EQ(m.nFossil, 2);
  EXPECT_EQ(m.fossil.bound1, 3);  // the stored bounds are kept as they are
  EXPECT_EQ(m.fossil.bound2, 7);
  EXPECT_EQ(m.nVertFossil, (std::vector<std::int64_t>{0, 3, 5}));
  EXPECT_EQ(m.allLines.RowBound(), 5);
  EXPECT_EQ(m.allLines.ColBound(), 2);
  EXPECT_EQ(m.BoxCoords[0], (Vertex{1.25, 2.25}));  // the generator's first numbers
  EXPECT_TRUE(m.box && m.circle && !m.triangle && m.lines && m.FossilEntered);
  EXPECT_EQ(m.boxStyle.weight, 2.5f);
  EXPECT_EQ(m.boxStyle.borderColor, RgbColour(1, 2, 3));
  EXPECT_EQ(m.fossilStyle.fillColor, RgbColour(128, 0, 0));
  EXPECT_EQ(m.lengStyle.linePattern, 1);
  EXPECT_TRUE(m.marks[MenuMark::PlotBox]);
  EXPECT_FALSE(m.marks[MenuMark::PlotCircle]);
  EXPECT_TRUE(m.marks[MenuMark::WindowsInfoTab]);
  EXPECT_EQ(observer.canvas.width, 1000);
  EXPECT_EQ(observer.canvas.height, 600);
  // The stored log, with "°λγ" whole although its first character straddles
  // byte 255 of the log.
  const std::string log(golden.begin() + GoldenLayout::kLog, golden.end());
  EXPECT_EQ(observer.log, log);
  EXPECT_NE(observer.log.find("\xC2\xB0\xCE\xBB\xCE\xB3"), std::string::npos);

  EXPECT_EQ(WriteBinaryStream(m, observer), golden);
}

TEST(ModelFileOpen, MagicIsComparedIgnoringCase) {
  Bytes golden = Golden();
  for (const char* magic : {"quendalor3binaryfile", "QUENDALOR3BINARYFILE", "qUENDALOR3bInArYfIlE"}) {
    std::memcpy(golden.data() + 1, magic, 20);
    ModelState m;
    FakeObserver observer(m);
    EXPECT_EQ(Open(golden, m, observer).status, OpenStatus::Accepted) << magic;
    EXPECT_EQ(m.nstep, 2);
  }
}

// A model and window with content of their own, to see that a refused or
// damaged file changes none of it.
struct LiveFixture {
  ModelState m = PopulatedModel();
  FakeObserver observer{m};
  LiveFixture() {
    SetUnstored(m);
    observer.log = "Text already in the log\n";
    observer.table = {TableCells(0, LineData{1, 2, 3, 4})};
    observer.chooser = {"Triangle bisector 1", "Triangle bisector 2", "Triangle bisector 3", "Line 1"};
    observer.chooserIndex = 3;
  }
};

TEST(ModelFileOpen, ForeignFilesAreRefusedAndChangeNothing) {
  Bytes differentLetter = Golden();
  differentLetter[10] = '4';  // "Quendalor4binaryfile"
  Bytes longerMagic = Golden();
  longerMagic[0] = 21;
  const std::string text = "0,0\n10,0\n10,10\n0,10\n";
  const std::vector<Bytes> foreign = {
      Bytes(text.begin(), text.end()),
      Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
      Bytes{20, 'X'},  // ends early, but what is there is not the magic
      differentLetter,
      longerMagic,
  };
  for (const Bytes& bytes : foreign) {
    LiveFixture live;
    const ModelState before = live.m;
    const FakeObserver observerBefore = live.observer;
    const OpenResult result = Open(bytes, live.m, live.observer);
    EXPECT_EQ(result.status, OpenStatus::Refused);
    EXPECT_EQ(result.message, "File is not a Quendalor 3 binary file.");
    EXPECT_EQ(FirstDifference(before, live.m), "");
    EXPECT_EQ(FirstDifference(observerBefore, live.observer), "");
  }
}

TEST(ModelFileOpen, EveryTruncatedPrefixFailsAndChangesNothing) {
  const Bytes& golden = Golden();
  LiveFixture live;
  const ModelState before = live.m;
  const FakeObserver observerBefore = live.observer;
  for (std::size_t size = 0; size < GoldenLayout::kLog; ++size) {
    const Bytes prefix(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(size));
    const OpenResult result = Open(prefix, live.m, live.observer, "broken.qndl");
    ASSERT_EQ(result.status, OpenStatus::Failed) << size;
    ASSERT_EQ(result.message,
              "The file \"broken.qndl\" could not be read: it is damaged or incomplete.") << size;
    ASSERT_EQ(FirstDifference(before, live.m), "") << size;
    ASSERT_EQ(FirstDifference(observerBefore, live.observer), "") << size;
  }
  // Cut in the log, the file is whole: the log is simply shorter.
  const Bytes noLog(golden.begin(), golden.begin() + GoldenLayout::kLog);
  EXPECT_EQ(Open(noLog, live.m, live.observer).status, OpenStatus::Accepted);
}

TEST(ModelFileOpen, CountsThatBreakTheLimitsFailAndChangeNothing) {
  struct Case {
    const char* what;
    std::size_t at;
    std::int32_t value;
  };
  using L = GoldenLayout;
  const Case cases[] = {
      {"five lines", L::kNlines, 5},
      {"negative lines", L::kNlines, -1},
      {"negative steps", L::kNstep, -1},
      {"huge step count", L::kNstep, 0x7FFFFFFF},
      {"more outlines than bound 1", L::kU1, 1},
      {"negative outline count", L::kNFossil, -2},
      {"huge outline count", L::kNFossil, 0x7FFFFFFF},
      {"more vertices than bound 2", L::kU2, 4},
      {"negative vertex count", L::kV1, -1},
      {"huge vertex count", L::kV2, 0x7FFFFFFF},
      {"second count beyond bound 2", L::kInitV1, 8},
      {"no record rows", L::kA1, 0},
      {"eight record rows", L::kA1, 8},
      {"records end before the last step", L::kA2, 1},
      {"huge record bound", L::kA2, 0x7FFFFFFF},
  };
  const Bytes& golden = Golden();
  ASSERT_EQ(GetInt32(golden, L::kNlines), 2);
  ASSERT_EQ(GetInt32(golden, L::kNstep), 2);
  ASSERT_EQ(GetInt32(golden, L::kNFossil), 2);
  ASSERT_EQ(GetInt32(golden, L::kU1), 3);
  ASSERT_EQ(GetInt32(golden, L::kU2), 7);
  ASSERT_EQ(GetInt32(golden, L::kV1), 3);
  ASSERT_EQ(GetInt32(golden, L::kV2), 5);
  ASSERT_EQ(GetInt32(golden, L::kInitV1), 3);
  ASSERT_EQ(GetInt32(golden, L::kA1), 5);
  ASSERT_EQ(GetInt32(golden, L::kA2), 2);
  ASSERT_EQ(GetInt32(golden, L::kCanvas), 1000);

  for (const Case& c : cases) {
    Bytes bytes = golden;
    PutInt32(bytes, c.at, c.value);
    LiveFixture live;
    const ModelState before = live.m;
    const FakeObserver observerBefore = live.observer;
    EXPECT_EQ(Open(bytes, live.m, live.observer).status, OpenStatus::Failed) << c.what;
    EXPECT_EQ(FirstDifference(before, live.m), "") << c.what;
    EXPECT_EQ(FirstDifference(observerBefore, live.observer), "") << c.what;
  }
}

TEST(ModelFileOpen, SecondVertexCountIsTheOneKept) {
  // A file whose undeformed outline count differs from the deformed one: both
  // outlines end up with the second count, the deformed one padded with zeros.
  Bytes bytes = Golden();
  // Outline 1 has 3 vertices; give its undeformed copy 2 by shortening the file.
  PutInt32(bytes, GoldenLayout::kInitV1, 2);
  bytes.erase(bytes.begin() + GoldenLayout::kInitV1 + 4 + 2 * 16,
              bytes.begin() + GoldenLayout::kInitV1 + 4 + 3 * 16);
  ModelState m;
  FakeObserver observer(m);
  ASSERT_EQ(Open(bytes, m, observer).status, OpenStatus::Accepted);
  EXPECT_EQ(m.nVertFossil[1], 2);
  EXPECT_EQ(m.fossil.VertexCount(1), 2);
  EXPECT_EQ(m.initfossil.VertexCount(1), 2);
}

TEST(ModelFileOpen, StoredCanvasSizeIsClampedToWhatAWindowCanBe) {
  struct Case {
    std::int32_t w, h;
    int expectW, expectH;
  };
  const Case cases[] = {
      {1000, 600, 1000, 600},
      {0, 0, 21, 1},
      {-50, -7, 21, 1},
      {2000000000, 2000000000, 31957, 31903},
      {31957, 31903, 31957, 31903},
  };
  for (const Case& c : cases) {
    Bytes bytes = Golden();
    PutInt32(bytes, GoldenLayout::kCanvas, c.w);
    PutInt32(bytes, GoldenLayout::kCanvas + 4, c.h);
    ModelState m;
    FakeObserver observer(m);
    ASSERT_EQ(Open(bytes, m, observer).status, OpenStatus::Accepted);
    EXPECT_EQ(observer.canvas.width, c.expectW) << c.w;
    EXPECT_EQ(observer.canvas.height, c.expectH) << c.h;
    EXPECT_LE(observer.canvas.width + kWindowExtraWidth, kMaxWindowSide);
    EXPECT_GE(observer.canvas.width + kWindowExtraWidth, kMinWindowSide);
  }
}

TEST(ModelFileOpen, LogIsDecodedAsAWholeAndRepaired) {
  const Bytes& golden = Golden();
  struct Case {
    std::string stored, shown;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xCE", "cut \xEF\xBF\xBD"},                 // a character cut off at the end
      {"<b>not bold</b>", "<b>not bold</b>"},           // plain text, as it is
  };
  for (const Case& c : cases) {
    Bytes bytes(golden.begin(), golden.begin() + GoldenLayout::kLog);
    bytes.insert(bytes.end(), c.stored.begin(), c.stored.end());
    ModelState m;
    FakeObserver observer(m);
    observer.log = "before|";
    ASSERT_EQ(Open(bytes, m, observer).status, OpenStatus::Accepted);
    EXPECT_EQ(observer.log, "before|" + c.shown);
  }
}

TEST(ModelFileOpen, ChooserAndTableFollowTheFile) {
  // Saved with no lines at step 0: three bisector rows and the single row "0".
  ModelState saved;
  saved.allLines.Resize(3, 0);
  saved.allLines(1, 0) = {150, 90, 0, 0};
  const Bytes bytes = WriteBinaryStream(saved, CanvasSize{800, 500}, "");
  ModelState m;
  FakeObserver observer(m);
  observer.chooser = {"Triangle bisector 1", "Triangle bisector 2", "Triangle bisector 3", "Line 1", "Line 2"};
  observer.chooserIndex = 4;
  ASSERT_EQ(Open(bytes, m, observer).status, OpenStatus::Accepted);
  EXPECT_EQ(observer.chooser, (std::vector<std::string>{"Triangle bisector 1", "Triangle bisector 2",
                                                        "Triangle bisector 3"}));
  EXPECT_EQ(observer.chooserIndex, 0);
  ASSERT_EQ(observer.table.size(), 1u);
  EXPECT_EQ(observer.table[0], TableCells(0, LineData{150, 90, 0, 0}));

  // Opening the same file twice leaves its log twice.
  const Bytes logged = WriteBinaryStream(saved, CanvasSize{800, 500}, "L\n");
  ASSERT_EQ(Open(logged, m, observer).status, OpenStatus::Accepted);
  ASSERT_EQ(Open(logged, m, observer).status, OpenStatus::Accepted);
  EXPECT_EQ(observer.log, "L\nL\n");
}

// What a step could not measure is stored as the mark's value and comes back
// as it is; NaN and infinities that an older version stored are kept as
// they are too. The table shows all of them with the one mark.
TEST(ModelFileOpen, UnmeasuredRecordsAreKeptAndShownMarked) {
  test::PlacedModel p({0});
  for (int i = 0; i < 25; ++i) p.PureStretch(5);
  p.Simple(1);
  const std::int64_t last = p.m.nstep;
  ASSERT_EQ(p.m.allLines(3, last).incrExt, kUnmeasured);  // the collapsed vertical bisector
  p.m.allLines(3, 1).incrExt = std::numeric_limits<double>::quiet_NaN();
  p.m.allLines(3, 2).finiteExt = -std::numeric_limits<double>::infinity();

  const Bytes bytes = WriteBinaryStream(p.m, CanvasSize{800, 500}, "");
  ModelState m;
  FakeObserver observer(m);
  ASSERT_EQ(Open(bytes, m, observer).status, OpenStatus::Accepted);
  EXPECT_EQ(WriteBinaryStream(m, CanvasSize{800, 500}, ""), bytes);  // every record bit for bit
  EXPECT_TRUE(std::isnan(m.allLines(3, 1).incrExt));
  observer.SelectChooserRow(2);
  ASSERT_EQ(observer.table.size(), static_cast<std::size_t>(last + 1));
  const std::string mark(kUnmeasuredMark);
  EXPECT_EQ(observer.table[1][3], mark);
  EXPECT_EQ(observer.table[2][4], mark);
  EXPECT_EQ(observer.table[static_cast<std::size_t>(last)][2], mark);
  EXPECT_EQ(observer.table[static_cast<std::size_t>(last)][3], mark);
}

// --- Files on disk ------------------------------------------------------------

using ModelFileOnDisk = test::TempDirTest;

TEST_F(ModelFileOnDisk, SaveThenOpenGivesTheModelBack) {
  ModelState saved = PopulatedModel();
  FakeObserver savedWindow(saved);
  savedWindow.log = "log text\n";
  const SaveResult save = SaveModelFile(Path("run.qndl"), saved, savedWindow);
  ASSERT_TRUE(save.ok) << save.message;
  EXPECT_EQ(test::FileContents<Bytes>(Path("run.qndl")), WriteBinaryStream(saved, savedWindow));
  EXPECT_EQ(Entries(), 1u);  // no temporary file left behind

  ModelState m;
  FakeObserver observer(m);
  observer.log.clear();
  const OpenResult open = OpenModelFile(Path("run.qndl"), m, observer);
  ASSERT_EQ(open.status, OpenStatus::Accepted) << open.message;
  EXPECT_EQ(m.allLines, saved.allLines);
  EXPECT_EQ(m.fossil, saved.fossil);
  EXPECT_EQ(observer.log, "log text\n");
}

TEST_F(ModelFileOnDisk, FailuresAreReportedWithTheFileName) {
  ModelState m;
  FakeObserver observer(m);
  const OpenResult missing = OpenModelFile(Path("missing.qndl"), m, observer);
  EXPECT_EQ(missing.status, OpenStatus::Failed);
  EXPECT_EQ(missing.message, "The file \"missing.qndl\" could not be read: " +
                                 std::string(std::strerror(ENOENT)) + ".");

  const OpenResult folder = OpenModelFile(dir_, m, observer);
  EXPECT_EQ(folder.status, OpenStatus::Failed);
  EXPECT_NE(folder.message.find("could not be read"), std::string::npos);

  const SaveResult noFolder = SaveModelFile(Path("no/such/folder.qndl"), m, observer);
  EXPECT_FALSE(noFolder.ok);
  EXPECT_EQ(noFolder.message, "The file \"folder.qndl\" could not be saved: its folder \"" + Path("no/such") +
                                  "\" cannot be written to (" + std::strerror(ENOENT) + ").");
}

TEST_F(ModelFileOnDisk, FailedWriteKeepsThePreviousFile) {
  const std::string path = Path("keep.qndl");
  {
    std::ofstream(path, std::ios::binary) << "previous model";
  }
  // Limit the size of any file this process writes: the write fails part way.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 1000;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ModelState m;
  FakeObserver observer(m);
  const SaveResult save = SaveModelFile(path, m, observer);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(save.ok);
  EXPECT_EQ(save.message, "The file \"keep.qndl\" could not be saved: " +
                              std::string(std::strerror(EFBIG)) + ".");
  const Bytes kept = test::FileContents<Bytes>(path);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "previous model");
  EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace qd
