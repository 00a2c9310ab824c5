#pragma once
// The check marks of the Plot and Windows menus. They are the plot's display
// switches, so they live with the model: the plot and Mohr builders, the model
// file and the SVG writer read them without Qt, and the menu's QActions mirror
// them.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qd {

enum class MenuMark : std::size_t {
  PlotBox,
  PlotCircle,
  PlotTriangle,
  PlotLines,
  PlotFossil,
  PlotPrincipalAxes,
  PlotLNFE,
  PlotParticlePaths,
  PlotShowOriginalObjects,
  PlotHideDeformedObjects,
  WindowsPlotTab,
  WindowsMohrsCircleTab,
  WindowsInfoTab,
  WindowsInspector,
  Count
};

inline constexpr std::size_t kMenuMarkCount = static_cast<std::size_t>(MenuMark::Count);

// The menu item's name, as its objectName: "PlotBox", "WindowsInfoTab", ...
std::string_view MenuMarkName(MenuMark mark);

// Looks a name up ignoring letter case ("plotfossil" finds PlotFossil).
std::optional<MenuMark> MenuMarkFromName(std::string_view name);

struct MenuMarks {
  std::array<bool, kMenuMarkCount> checked{};

  bool operator[](MenuMark m) const { return checked[static_cast<std::size_t>(m)]; }
  bool& operator[](MenuMark m) { return checked[static_cast<std::size_t>(m)]; }

  friend bool operator==(const MenuMarks& a, const MenuMarks& b) { return a.checked == b.checked; }
  friend bool operator!=(const MenuMarks& a, const MenuMarks& b) { return !(a == b); }
};

}  // namespace qd
