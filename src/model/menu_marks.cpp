/*
 * Maps each menu check mark to its item name and back, both through one name table indexed by the
 * mark's enum value.
 */
#include "model/menu_marks.h"

#include "platform/text_compare.h"

namespace qd {

namespace {

// Entries must stay in MenuMark's order, since each name's position is the enum value that both
// lookups use.
constexpr std::array<std::string_view, kMenuMarkCount> kNames = {
    "PlotBox",           "PlotCircle",
    "PlotTriangle",      "PlotLines",
    "PlotFossil",        "PlotPrincipalAxes",
    "PlotLNFE",          "PlotParticlePaths",
    "PlotShowOriginalObjects", "PlotHideDeformedObjects",
    "WindowsPlotTab",    "WindowsMohrsCircleTab",
    "WindowsInfoTab",    "WindowsInspector",
};

}  // namespace

std::string_view MenuMarkName(MenuMark mark) { return kNames[static_cast<std::size_t>(mark)]; }

std::optional<MenuMark> MenuMarkFromName(std::string_view name) {
  for (std::size_t i = 0; i < kMenuMarkCount; ++i)
    if (EqualsIgnoreCase(kNames[i], name)) return static_cast<MenuMark>(i);
  return std::nullopt;
}

}  // namespace qd
