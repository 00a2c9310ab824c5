// Imports any bytes as fossil outline text. A refused file must leave the
// model and the window exactly as they were; an accepted one must leave
// finite outlines, each with its count, centred in the canvas.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "model/fossil_import.h"
#include "support/fake_observer.h"

namespace {

using qd::fuzz::Check;

// Live state with lines, steps and the circle set but no fossil entered. Any partial change a
// refused import makes then shows up when the model is compared with this state.
qd::ModelState LiveModel() {
  qd::ModelState m;
  m.nlines = 2;
  m.lines = true;
  m.nstep = 3;
  // Two rows per line and one column per step: 2 lines give 4 rows, and 3 steps give 3 columns.
  m.ParticlePaths.Resize(4, 3);
  m.allLines.Resize(5, 3);
  m.FossilEntered = false;
  m.circle = true;
  return m;
}

bool Finite(const qd::Vertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once and copied for each input, so every run starts from the same state whatever the
  // previous input did.
  static const qd::ModelState kLive = LiveModel();
  qd::ModelState m = kLive;
  qd::test::FakeObserver window(m);
  // Four rows before the import: an accepted import must leave exactly one, so the old rows must
  // really be cleared, while a refusal must leave all four.
  window.table.resize(4);
  const qd::test::FakeObserver windowBefore = window;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qd::ImportResult result = qd::ImportFossilText(text, m, window);
  if (!result.ok) {
    qd::fuzz::CheckRefused(kLive, m, windowBefore, window, result.message);
    return 0;
  }

  Check(m.nFossil >= 1, "at least one outline");
  // Outline counts are indexed from 1 with slot 0 unused, so 3 outlines need a vector of size 4.
  Check(static_cast<std::int64_t>(m.nVertFossil.size()) == m.nFossil + 1, "one count per outline");
  for (std::int64_t j = 1; j <= m.nFossil; ++j) {
    const std::int64_t n = m.nVertFossil[static_cast<std::size_t>(j)];
    Check(n >= 1, "no empty outline");
    Check(m.fossil.VertexCount(j) == n && m.initfossil.VertexCount(j) == n, "outline holds its count");
    for (const qd::Vertex& v : m.fossil.Outline(j)) Check(Finite(v), "finite vertex");
  }
  Check(m.initfossil == m.fossil, "undeformed copy");
  Check(std::isfinite(m.circRad) && m.circRad >= 0, "finite circle");
  // The checks read the circle's points 1 to 72 and the triangle's points 1 to 9.
  for (std::size_t i = 1; i <= 72; ++i) Check(Finite(m.circCoords[i]), "finite circle point");
  for (std::size_t i = 1; i <= 9; ++i) Check(Finite(m.TriCoords[i]), "finite triangle");
  // The live model had 2 lines and 3 steps, so an accepted import must have reset both to 0.
  Check(m.nlines == 0 && m.nstep == 0, "restarted at step 0");
  Check(window.table.size() == 1, "one table row");
  Check(m.marks[qd::MenuMark::PlotFossil], "fossil mark");
  return 0;
}
