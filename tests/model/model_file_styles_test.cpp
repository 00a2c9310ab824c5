// Styles a model file brings from outside the drawing's ranges: a file of an
// earlier version keeps whatever was typed, a damaged one anything. Opening
// holds every stored weight and opacity to the Inspector's ranges, so that the
// model, the SVG, the PDF and a saved file carry what the screen draws.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "export/pdf/pdf_file_check.h"
#include "export/pdf/plot_page.h"
#include "export/svg/svg_export.h"
#include "model/model_file.h"
#include "model/style_edits.h"
#include "platform/byte_stream.h"
#include "platform/shape_walk.h"
#include "support/placed_model.h"
#include "support/state_compare.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr CanvasSize kCanvas{1247, 650};
const std::string kLog = "Stored log\n";

// Two lines, the triangle with its bisectors, two outlines, two steps and
// every layer of the plot, the originals in their own colours: a file whose
// styles reach every kind of element of the SVG.
ModelState FullModel() {
  test::PlacedModel p({30, -60});
  test::SetFossils(p.m, {{{500, 250}, {540, 240}, {560, 300}, {510, 320}}, {{650, 260}, {700, 270}, {680, 330}}});
  p.Pure(0.25, 1 / 1.25 - 1);
  p.Simple(0.3);
  for (const MenuMark mark : {MenuMark::PlotBox, MenuMark::PlotCircle, MenuMark::PlotTriangle, MenuMark::PlotLines,
                              MenuMark::PlotFossil, MenuMark::PlotPrincipalAxes, MenuMark::PlotLNFE,
                              MenuMark::PlotParticlePaths, MenuMark::PlotShowOriginalObjects})
    p.m.marks[mark] = true;
  p.m.TriBisectors = true;
  p.m.undeformedGray = false;
  return p.m;
}

// Where the stored weights and opacities of a file lie, counted back from its
// log: fields 42-45 (full styles: border opacity, fill opacity, weight),
// 46 (N + 1 line styles: opacity, weight), 47-48 (axis styles: weight,
// opacity), then 49-54 (36 + 12 bytes); UnDeformedOpacity (field 34) stands
// 29 bytes before field 42.
struct StyleOffsets {
  std::vector<std::size_t> weights;
  std::vector<std::size_t> opacities;
};

StyleOffsets OffsetsIn(const Bytes& file, std::int64_t nlines) {
  const std::size_t lineStyles = static_cast<std::size_t>(nlines) + 1;
  const std::size_t styles = file.size() - kLog.size() - (4 * 48 + lineStyles * 28 + 2 * 28 + 3 * 4 + 3 * 12);
  StyleOffsets o;
  o.opacities.push_back(styles - 29);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t at = styles + 48 * k;
    o.opacities.push_back(at);
    o.opacities.push_back(at + 8);
    o.weights.push_back(at + 16);
  }
  for (std::size_t i = 0; i < lineStyles; ++i) {
    const std::size_t at = styles + 192 + 28 * i;
    o.opacities.push_back(at);
    o.weights.push_back(at + 8);
  }
  for (std::size_t j = 0; j < 2; ++j) {
    const std::size_t at = styles + 192 + 28 * lineStyles + 28 * j;
    o.weights.push_back(at);
    o.opacities.push_back(at + 8);
  }
  return o;
}

double DoubleAt(const Bytes& file, std::size_t at) {
  double v = 0;
  LoadDoublesLe(&v, file.data() + at, 1);
  return v;
}

void PutDouble(Bytes& file, std::size_t at, double v) { StoreDoublesLe(file.data() + at, &v, 1); }

// The model's weights and its opacities, each set to one value.
void SetWeights(ModelState& m, float w) {
  for (Style* s : {&m.boxStyle, &m.fossilStyle, &m.circleStyle, &m.triStyle, &m.PaxesStyle, &m.LNFEstyle})
    s->weight = w;
  for (std::int64_t i = 0; i <= m.nlines; ++i) m.lineStyle[static_cast<std::size_t>(i)].weight = w;
}

void SetOpacities(ModelState& m, double op) {
  m.UnDeformedOpacity = op;
  for (Style* s : {&m.boxStyle, &m.fossilStyle, &m.circleStyle, &m.triStyle}) s->fillOpacity = op;
  for (Style* s : {&m.boxStyle, &m.fossilStyle, &m.circleStyle, &m.triStyle, &m.PaxesStyle, &m.LNFEstyle})
    s->borderOpacity = op;
  for (std::int64_t i = 0; i <= m.nlines; ++i) m.lineStyle[static_cast<std::size_t>(i)].borderOpacity = op;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

struct ElementCounts {
  std::size_t polygons, polylines, lines, circles;
  bool operator==(const ElementCounts& o) const {
    return polygons == o.polygons && polylines == o.polylines && lines == o.lines && circles == o.circles;
  }
};

ElementCounts CountElements(const std::string& svg) {
  return {Count(svg, "<polygon"), Count(svg, "<polyline"), Count(svg, "<line\n"), Count(svg, "<circle")};
}

// The first number after `key` that is not a plain number within 0..limit,
// with its key; "" when every one is.
std::string NumberOutOfRange(const std::string& svg, const std::string& key, double limit) {
  for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const std::size_t from = at + key.size();
    const std::string text = svg.substr(from, svg.find_first_of(";\"", from) - from);
    const bool plain = !text.empty() && text.size() <= 12 &&
                       text.find_first_not_of("0123456789.") == std::string::npos;
    if (!plain || !(std::strtod(text.c_str(), nullptr) <= limit)) return key + text;
  }
  return "";
}

std::string SvgOf(const ModelState& m, bool mohr) {
  SvgWindowState w;
  w.plotWidth = w.mohrWidth = kCanvas.width;
  w.plotHeight = w.mohrHeight = kCanvas.height;
  if (mohr) {
    w.tab = 1;
    w.mohr = GetMyMohrCircle(m, w.mohrWidth, w.mohrHeight).geometry;
  }
  std::string t;
  std::array<double, 3> centre{};
  WriteSVGDocument(m, w, t, centre);
  return t;
}

class ModelFileStyles : public test::TempDirTest {};

// Every stored weight, then every stored opacity, set to one value in a file
// of the full model: opened, the model holds the held value in each of them
// and nothing else differs from the file opened as written; the SVG keeps
// every element of the plot and of the Mohr diagram with its widths and
// opacities in range; the plot's PDF passes the checks; and a save writes
// the held values where the file had the stored ones, every other byte as
// it was.
TEST_F(ModelFileStyles, OutOfRangeValuesAreHeldWhenOpened) {
  const struct {
    const char* name;
    double stored;
    float weight;    // held
    double opacity;  // held
  } cases[] = {
      {"in range", 0.5, 0.5f, 0.5},
      {"negative", -5, 0, 0},
      {"zero", 0, 0, 0},
      {"too large", 1e9, 1000, 100},
      // No 32-bit weight holds 1e308: narrowed it would be infinite, and an
      // infinite width draws no border.
      {"beyond a float", 1e308, 0, 100},
      {"infinite", kInf, 0, 100},
      {"minus infinite", -kInf, 0, 0},
      // As the screen draws NaN: no border, and an opacity of 100 percent.
      {"NaN", kNaN, 0, 100},
  };
  const bool haveQpdf = std::system("command -v qpdf >/dev/null 2>&1") == 0;

  const ModelState full = FullModel();
  const Bytes file = WriteBinaryStream(full, kCanvas, kLog);
  const StyleOffsets offsets = OffsetsIn(file, full.nlines);
  ASSERT_EQ(offsets.weights.size(), 9u);
  ASSERT_EQ(offsets.opacities.size(), 14u);
  // The offsets hold the start values: weights 1 (3 for the axes), the
  // undeformed objects' 20 percent first.
  EXPECT_EQ(DoubleAt(file, offsets.weights.front()), 1.0);
  EXPECT_EQ(DoubleAt(file, offsets.weights.back()), 3.0);
  EXPECT_EQ(DoubleAt(file, offsets.opacities.front()), 20.0);
  EXPECT_EQ(DoubleAt(file, offsets.opacities.back()), 30.0);

  ModelState plain;
  test::FakeObserver plainObserver(plain);
  ASSERT_EQ(OpenBinaryStream(file.data(), file.size(), "plain.qndl", plain, plainObserver).status,
            OpenStatus::Accepted);
  const ElementCounts plot = CountElements(SvgOf(plain, false));
  const ElementCounts mohr = CountElements(SvgOf(plain, true));
  ASSERT_EQ(plot, (ElementCounts{5 + 2 * 2, 4, 14, 5}));  // 2 fossil outlines, each original and deformed
  ASSERT_GE(mohr.lines, 2u + 5 + 2);  // axes, a radius to each line and bisector, the two LNFE

  for (const auto& c : cases) {
    for (const bool weights : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (weights ? ", weights" : ", opacities"));
      Bytes hostile = file;
      Bytes held = file;
      for (const std::size_t at : weights ? offsets.weights : offsets.opacities) {
        PutDouble(hostile, at, c.stored);
        PutDouble(held, at, weights ? static_cast<double>(c.weight) : c.opacity);
      }

      ModelState m;
      test::FakeObserver observer(m);
      ASSERT_EQ(OpenBinaryStream(hostile.data(), hostile.size(), "hostile.qndl", m, observer).status,
                OpenStatus::Accepted);
      ModelState expected = plain;
      if (weights)
        SetWeights(expected, c.weight);
      else
        SetOpacities(expected, c.opacity);
      EXPECT_EQ(test::FirstDifference(expected, m), "");

      for (const bool mohrTab : {false, true}) {
        const std::string svg = SvgOf(m, mohrTab);
        EXPECT_EQ(CountElements(svg), mohrTab ? mohr : plot) << (mohrTab ? "Mohr diagram" : "plot");
        EXPECT_EQ(NumberOutOfRange(svg, "stroke-width:", kMaxStrokeWidth), "");
        EXPECT_EQ(NumberOutOfRange(svg, "stroke-opacity:", 1), "");
        EXPECT_EQ(NumberOutOfRange(svg, "fill-opacity:", 1), "");
      }

      const std::string pdf = PlotPdf(GetMyPlot(m), static_cast<float>(kCanvas.width),
                                      static_cast<float>(kCanvas.height));
      EXPECT_EQ(test::PdfFileFault(pdf), "");
      if (haveQpdf) {
        const std::string path = Path("plot.pdf");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << pdf;
        const std::string command = "qpdf --check '" + path + "' >'" + path + ".log' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << test::FileContents(path + ".log");
        EXPECT_EQ(test::FileContents(path + ".log").find("WARNING"), std::string::npos);
      }

      EXPECT_TRUE(WriteBinaryStream(m, kCanvas, kLog) == held);
    }
  }
}

// The rule holds exactly what the palette stores for a typed number it takes,
// and what opening holds, keeping a value within the ranges bit for bit.
TEST(HeldStyleNumbers, InRangeValuesKeepTheirBits) {
  for (const double w : {0.0, -0.0, 1e-45, 0.1, 2.5, 999.9999, 1000.0}) {
    EXPECT_EQ(HeldWeight(w), static_cast<float>(w)) << w;
    EXPECT_EQ(std::signbit(HeldWeight(w)), std::signbit(w)) << w;
  }
  for (const double op : {0.0, -0.0, 1e-300, 0.1, 50.0, 100.0}) {
    EXPECT_EQ(HeldOpacity(op), op) << op;
    EXPECT_EQ(std::signbit(HeldOpacity(op)), std::signbit(op)) << op;
  }
  // The largest float is a weight; the next double past it is not.
  EXPECT_EQ(HeldWeight(static_cast<double>(std::numeric_limits<float>::max())), 1000.0f);
  EXPECT_EQ(HeldWeight(std::nextafter(static_cast<double>(std::numeric_limits<float>::max()), kInf)), 0.0f);
}

}  // namespace
}  // namespace qd
