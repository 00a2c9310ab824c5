#pragma once
// The document the export writes for a model and a window, for the tests.

#include <array>
#include <string>

#include "export/svg/svg_export.h"

namespace qd::test {

inline std::string SvgDocument(const ModelState& m, const SvgWindowState& w) {
  std::string t;
  std::array<double, 3> centre{};
  WriteSVGDocument(m, w, t, centre);
  return t;
}

}  // namespace qd::test
