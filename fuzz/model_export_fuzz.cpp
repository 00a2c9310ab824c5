// Opens any bytes as a model file and, when they open, exports the model as
// the window would: the SVG document of each tab and the plot's PDF. Every
// file written must be one a reader takes: the SVG with balanced tags and
// finite numbers, the PDF with a cross-reference table that points at its
// objects and every number within PDF's range.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/mohr_diagram.h"
#include "display/plot_builder.h"
#include "export/pdf/pdf_file_check.h"
#include "export/pdf/plot_page.h"
#include "export/svg/svg_export.h"
#include "fuzz_check.h"
#include "model/model_file.h"
#include "platform/shape_walk.h"
#include "platform/text_compare.h"
#include "support/fake_observer.h"

namespace {

using qd::fuzz::Check;

// What separates the numbers of an attribute value, and the parts of a tag.
bool Separator(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == ','; }

// The first number of an attribute value that is not a finite number; empty
// when all are. Colours ("#RRGGBB"), words ("none") and the font family are
// no numbers, but a word that spells a number that is not finite is.
std::string BadNumber(std::string_view name, std::string_view value) {
  if (name == "xmlns" || name == "encoding" || name == "font-family") return {};
  std::size_t i = 0;
  while (i < value.size()) {
    if (Separator(value[i]) || value[i] == ';' || value[i] == ':') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < value.size() && !Separator(value[i]) && value[i] != ';' && value[i] != ':') ++i;
    const std::string token(value.substr(start, i - start));
    if (token[0] == '#') continue;
    const bool numeric = (token[0] >= '0' && token[0] <= '9') || token[0] == '-' || token[0] == '.';
    if (!numeric) {
      if (qd::ContainsIgnoreCase(token, "nan") || qd::ContainsIgnoreCase(token, "inf")) return token;
      continue;
    }
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return token;
  }
  return {};
}

// The first fault of an SVG document: a tag left open or closed twice, an
// attribute without its quotes, a number that is not finite.
std::string SvgFault(const std::string& svg) {
  std::vector<std::string> open;
  std::size_t i = 0;
  while ((i = svg.find('<', i)) != std::string::npos) {
    if (svg.compare(i, 4, "<!--") == 0) {
      const std::size_t end = svg.find("-->", i);
      if (end == std::string::npos) return "an unterminated comment";
      i = end + 3;
      continue;
    }
    const std::size_t end = svg.find('>', i);
    if (end == std::string::npos) return "an unterminated tag";
    const std::string_view tag(svg.data() + i + 1, end - i - 1);
    i = end + 1;
    if (tag.empty()) return "an empty tag";
    if (tag.front() == '?') continue;  // the XML declaration
    if (tag.front() == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + std::string(tag.substr(1)) + "> closes nothing open";
      open.pop_back();
      continue;
    }
    std::size_t at = 0;
    while (at < tag.size() && !Separator(tag[at]) && tag[at] != '/') ++at;
    const std::string name(tag.substr(0, at));
    // Attributes: name="value".
    while (true) {
      while (at < tag.size() && Separator(tag[at])) ++at;
      if (at >= tag.size() || tag[at] == '/') break;
      const std::size_t eq = tag.find('=', at);
      if (eq == std::string_view::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"')
        return "<" + name + "> has an attribute without a quoted value";
      const std::size_t close = tag.find('"', eq + 2);
      if (close == std::string_view::npos) return "<" + name + "> has an unterminated attribute";
      const std::string_view attribute = tag.substr(at, eq - at);
      const std::string bad = BadNumber(attribute, tag.substr(eq + 2, close - eq - 2));
      if (!bad.empty()) return "<" + name + "> " + std::string(attribute) + " holds " + bad;
      at = close + 1;
    }
    if (tag.back() != '/') open.push_back(name);
  }
  if (!open.empty()) return "<" + open.back() + "> is never closed";
  if (svg.find('<') == std::string::npos) return "no element";
  return {};
}

// The first width or opacity of the document's styles outside the drawing's
// range (0..kMaxStrokeWidth, 0..1), with its name; empty when there is none.
// Opening holds the model's styles to those ranges, so the document carries
// what the screen and the PDF draw.
std::string StyleRangeFault(const std::string& svg) {
  for (const auto& [key, top] : {std::pair<std::string_view, double>{"stroke-width:", qd::kMaxStrokeWidth},
                                 {"stroke-opacity:", 1.0}, {"fill-opacity:", 1.0}}) {
    for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
      const std::size_t from = at + key.size();
      const std::string text = svg.substr(from, svg.find_first_of(";\"", from) - from);
      const double v = std::strtod(text.c_str(), nullptr);
      if (!(v >= 0 && v <= top)) return std::string(key) + text;
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qd::ModelState m;
  qd::test::FakeObserver window(m);
  if (qd::OpenBinaryStream(data, size, "fuzz.qndl", m, window).status != qd::OpenStatus::Accepted) return 0;

  // The window's canvases after the file opened: both tabs share its size.
  const int width = window.canvas.width;
  const int height = window.canvas.height;
  qd::SvgWindowState state;
  state.plotWidth = state.mohrWidth = width;
  state.plotHeight = state.mohrHeight = height;
  state.mohr = qd::GetMyMohrCircle(m, width, height).geometry;
  for (int tab = 0; tab <= 2; ++tab) {
    state.tab = tab;
    std::string svg;
    std::array<double, 3> centre = state.mohr.MohrCenter;
    qd::WriteSVGDocument(m, state, svg, centre);
    const std::string fault = SvgFault(svg);
    Check(fault.empty(), "a valid SVG document", "of tab " + std::to_string(tab) + ": " + fault);
    const std::string range = StyleRangeFault(svg);
    Check(range.empty(), "widths and opacities within range", "of tab " + std::to_string(tab) + ": " + range);
  }

  const std::string pdf = qd::PlotPdf(qd::GetMyPlot(m), static_cast<float>(width), static_cast<float>(height));
  const std::string fault = qd::test::PdfFileFault(pdf);
  Check(fault.empty(), "a valid PDF file", fault);
  return 0;
}
