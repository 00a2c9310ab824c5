/*
 * ApplyStartValues is checked on a ModelState and a window size: the centre BoxCoords[0] lands at
 * half the width and height, counts and strain parameters reset, every menu mark but the plot tab
 * clears, and each style cell takes its start value. One test sets fields beforehand to show that
 * ApplyStartValues leaves the fields it does not list as they were.
 */
#include "model/start_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qd {
namespace {

// The pattern defaults to 0, so only a style with a pattern needs the sixth argument.
Style MakeStyle(float weight, Colour fill, double fillOpacity, Colour border, double borderOpacity,
                std::int64_t pattern = 0) {
  Style s;
  s.weight = weight;
  s.fillColor = fill;
  s.fillOpacity = fillOpacity;
  s.borderColor = border;
  s.borderOpacity = borderOpacity;
  s.linePattern = pattern;
  return s;
}

// The centre is half the window: 1247 / 2 = 623.5 and 650 / 2 = 325. Corners 1 to 4 stay at (0, 0)
// until objects are placed.
TEST(StartValues, CountsFlagsAndCentre) {
  ModelState m;
  ApplyStartValues(m, 1247, 650);
  EXPECT_EQ(m.BoxCoords[0], (Vertex{623.5, 325.0}));
  EXPECT_EQ(m.CircCenter, Vertex{});  // (0, 0) until objects are placed
  EXPECT_EQ(m.nlines, 0);
  EXPECT_EQ(m.nstep, 0);
  EXPECT_EQ(m.nFossil, 0);
  EXPECT_EQ(m.nFrames, 100);
  EXPECT_EQ(m.ex, 0.0);
  EXPECT_EQ(m.ey, 0.0);
  EXPECT_EQ(m.gam, 0.0);
  EXPECT_FALSE(m.HasObjects());
  EXPECT_FALSE(m.pureShear);
  EXPECT_TRUE(m.TriBisectors);
  EXPECT_TRUE(m.ShowUndeformed);
  EXPECT_TRUE(m.undeformedGray);
  EXPECT_FALSE(m.noColorByStrain);
  EXPECT_EQ(m.UnDeformedOpacity, 20.0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.BoxCoords[i], Vertex{});
  EXPECT_EQ(m.ParticlePaths.RowBound(), 8);
  EXPECT_EQ(m.ParticlePaths.ColBound(), 0);
  EXPECT_EQ(m.allLines.RowBound(), 3);
  EXPECT_EQ(m.allLines.ColBound(), 1);
}

TEST(StartValues, OnlyThePlotTabIsChecked) {
  ModelState m;
  m.marks[MenuMark::PlotCircle] = true;  // whatever was there before
  ApplyStartValues(m, 800, 600);
  // Every index below kMenuMarkCount is cast to a mark, and the mark's name labels a failure.
  for (std::size_t i = 0; i < kMenuMarkCount; ++i) {
    const auto mark = static_cast<MenuMark>(i);
    EXPECT_EQ(m.marks[mark], mark == MenuMark::WindowsPlotTab) << MenuMarkName(mark);
  }
  EXPECT_EQ(m.BoxCoords[0], (Vertex{400, 300}));
}

TEST(StartValues, EveryStyleCell) {
  ModelState m;
  ApplyStartValues(m, 1247, 650);
  const Style filled = MakeStyle(1, 0xB3B3B3, 50, 0x000000, 100);
  struct Case {
    std::string name;
    Style got;
    Style want;
  };
  std::vector<Case> cases = {
      {"boxStyle", m.boxStyle, filled},
      {"circleStyle", m.circleStyle, filled},
      {"triStyle", m.triStyle, filled},
      {"fossilStyle", m.fossilStyle, MakeStyle(1, 0x800000, 50, 0x000000, 100)},
      {"PaxesStyle", m.PaxesStyle, MakeStyle(3, 0, 0, 0x8000FF, 30)},
      {"LNFEstyle", m.LNFEstyle, MakeStyle(3, 0, 0, 0x4C4C4C, 30)},
      {"shortStyle", m.shortStyle, MakeStyle(0, 0, 0, 0x0000FF, 0)},
      {"lengStyle", m.lengStyle, MakeStyle(0, 0, 0, 0x00FF00, 0)},
      {"longStyle", m.longStyle, MakeStyle(0, 0, 0, 0xFF0000, 0)},
  };
  // Inclusive bound: elements 0 through kMaxLines are all checked.
  for (int i = 0; i <= kMaxLines; ++i)
    cases.push_back({"lineStyle(" + std::to_string(i) + ")", m.lineStyle[i],
                     MakeStyle(1, 0, 0, 0x000000, 100)});
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// shortStyle.weight and a lineStyle fill colour survive ApplyStartValues, so the zeros
// EveryStyleCell expects in those cells come from a fresh ModelState, not from the start values.
TEST(StartValues, FieldsNotListedKeepTheirValue) {
  ModelState m;
  m.SimpleShear = true;
  m.kFrame = 7;
  m.lineStyle[2].fillColor = 0x123456;
  m.shortStyle.weight = 2.5f;
  ApplyStartValues(m, 1247, 650);
  EXPECT_TRUE(m.SimpleShear);
  EXPECT_EQ(m.kFrame, 7);
  EXPECT_EQ(m.lineStyle[2].fillColor, 0x123456u);
  EXPECT_EQ(m.shortStyle.weight, 2.5f);
}

}  // namespace
}  // namespace qd
