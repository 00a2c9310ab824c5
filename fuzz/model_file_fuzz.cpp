// Opens any bytes as a model file. A refused or damaged file must leave the
// model and the window exactly as they were; an accepted one must leave a
// consistent model that writes a file which opens again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "model/model_file.h"
#include "platform/shape_walk.h"
#include "support/fake_observer.h"

namespace {

using qd::fuzz::Check;

// A live model with content of its own, so that a partial change would show.
qd::ModelState LiveModel() {
  qd::ModelState m;
  m.nlines = 1;
  m.lines = true;
  m.nstep = 1;
  m.Langle[1] = 30;
  m.LnCoords[1][1] = {1, 2};
  m.ParticlePaths.Resize(2, 1);
  m.ParticlePaths(1, 1) = {3, 4};
  m.allLines.Resize(4, 1);
  m.allLines(1, 1) = {5, 6, 7, 8};
  m.nFossil = 1;
  m.nVertFossil = {0, 2};
  m.fossil.SetVertexCount(1, 2);
  m.fossil(1, 2) = {9, 10};
  m.initfossil = m.fossil;
  m.boxStyle.weight = 2.5f;
  m.marks[qd::MenuMark::PlotHideDeformedObjects] = true;
  return m;
}

void CheckConsistent(const qd::ModelState& m) {
  Check(m.nlines >= 0 && m.nlines <= qd::kMaxLines, "nlines in range");
  Check(m.ParticlePaths.RowBound() == 2 * m.nlines && m.ParticlePaths.ColBound() == m.nstep,
        "particle paths sized (2N, S)");
  Check(m.allLines.RowBound() >= 1 && m.allLines.ColBound() >= m.nstep, "records hold every step");
  Check(static_cast<std::int64_t>(m.nVertFossil.size()) == m.nFossil + 1, "one count per outline");
  for (std::int64_t j = 1; j <= m.nFossil; ++j) {
    const std::int64_t n = m.nVertFossil[static_cast<std::size_t>(j)];
    Check(m.fossil.VertexCount(j) == n && m.initfossil.VertexCount(j) == n, "outline holds its count");
  }
  // Opening holds every weight and opacity to the drawing's ranges; a NaN
  // fails these tests too.
  const auto within = [](double v, double top) { return v >= 0 && v <= top; };
  Check(within(m.UnDeformedOpacity, 100), "undeformed opacity within 0..100");
  std::vector<const qd::Style*> styles = {&m.boxStyle,   &m.circleStyle, &m.triStyle,  &m.fossilStyle,
                                          &m.PaxesStyle, &m.LNFEstyle,   &m.shortStyle, &m.lengStyle,
                                          &m.longStyle};
  for (const qd::Style& s : m.lineStyle) styles.push_back(&s);
  for (const qd::Style* s : styles)
    Check(within(s->weight, qd::kMaxStrokeWidth) && within(s->borderOpacity, 100) && within(s->fillOpacity, 100),
          "styles within the drawing's ranges");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qd::ModelState kLive = LiveModel();
  qd::ModelState m = kLive;
  qd::test::FakeObserver window(m);
  window.log = "earlier\n";
  window.table.resize(2);
  const qd::test::FakeObserver windowBefore = window;

  const qd::OpenResult result = qd::OpenBinaryStream(data, size, "fuzz.qndl", m, window);
  if (result.status != qd::OpenStatus::Accepted) {
    qd::fuzz::CheckRefused(kLive, m, windowBefore, window, result.message);
    if (result.status == qd::OpenStatus::Refused)
      Check(result.message == qd::kNotAModelFileMessage, "the refusal message");
    return 0;
  }

  CheckConsistent(m);
  Check(window.table.size() == static_cast<std::size_t>(m.nstep) + 1, "a table row per step");
  Check(window.canvas.width + qd::kWindowExtraWidth <= qd::kMaxWindowSide &&
            window.canvas.height + qd::kWindowExtraHeight <= qd::kMaxWindowSide &&
            window.canvas.width + qd::kWindowExtraWidth >= qd::kMinWindowSide &&
            window.canvas.height >= 1,
        "canvas within the window limits");

  // What an accepted file becomes when saved opens again and saves the same.
  const std::vector<std::uint8_t> first = qd::WriteBinaryStream(m, window.canvas, "log");
  qd::ModelState again = kLive;
  qd::test::FakeObserver againWindow(again);
  const qd::OpenResult reopened =
      qd::OpenBinaryStream(first.data(), first.size(), "again.qndl", again, againWindow);
  Check(reopened.status == qd::OpenStatus::Accepted, "the saved file opens", reopened.message);
  CheckConsistent(again);
  Check(qd::WriteBinaryStream(again, againWindow.canvas, "log") == first, "saved again the same");
  return 0;
}
