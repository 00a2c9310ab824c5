#include "model/fossil_import.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "model/construction.h"
#include "model/info_table.h"
#include "model/line_records.h"
#include "model/model_limits.h"
#include "platform/file_io.h"
#include "platform/number_text.h"

namespace qd {

namespace {

// --- Reading the text ------------------------------------------------------------

// Hands out the lines of a text one at a time, without their terminators;
// LF, CRLF and a lone CR each end a line. A terminator at the very end starts
// no further line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    line = text_.substr(pos_, end - pos_);
    if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
      pos_ = end + 2;
    else
      pos_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Fields are the pieces between single delimiter characters; x is field 1,
// y field 2, and a field that is missing reads 0 (as an empty one does).
Vertex VertexOfLine(std::string_view line, char delimiter) {
  const std::size_t first = line.find(delimiter);
  if (first == std::string_view::npos) return {ParseLenient(line), 0.0};
  const std::string_view rest = line.substr(first + 1);
  const std::size_t second = rest.find(delimiter);
  return {ParseLenient(line.substr(0, first)),
          ParseLenient(second == std::string_view::npos ? rest : rest.substr(0, second))};
}

// --- Fitting into the canvas ------------------------------------------------------

enum class FitStatus { Ok, NoVertex, NoExtent, TooLarge };

struct Fit {
  double scale = 0;
  double ox = 0;
  double oy = 0;
  double dx = 0;
  double dy = 0;
};

// The bounding box starts at the first vertex, so outlines anywhere (below 0,
// beyond 10000) are centred and scaled by their own extent.
template <typename ForEachVertex>
FitStatus ComputeFit(ForEachVertex forEach, double w, double h, Fit& fit) {
  bool any = false;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  forEach([&](const Vertex& v) {
    if (!any) {
      xmin = xmax = v.x;
      ymin = ymax = v.y;
      any = true;
      return;
    }
    xmin = std::min(xmin, v.x);
    xmax = std::max(xmax, v.x);
    ymin = std::min(ymin, v.y);
    ymax = std::max(ymax, v.y);
  });
  if (!any) return FitStatus::NoVertex;
  const double dx = xmax - xmin;
  const double dy = ymax - ymin;
  const double xm = (xmax + xmin) * 0.5;
  const double ym = (ymax + ymin) * 0.5;
  if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(xm) || !std::isfinite(ym))
    return FitStatus::TooLarge;
  if (dx == 0 && dy == 0) return FitStatus::NoExtent;
  // The smaller of the two scales: the outlines' box fills half the canvas in
  // its tighter direction. A direction without extent sets no limit.
  const double inf = HUGE_VAL;
  const double sx = dx > 0 ? w / (2 * dx) : inf;
  const double sy = dy > 0 ? h / (2 * dy) : inf;
  const double scale = sy > sx ? sx : sy;
  if (!std::isfinite(scale)) return FitStatus::NoExtent;  // an extent too small for a double
  fit.scale = scale;
  fit.ox = xm * scale - w * 0.5;
  fit.oy = ym * scale - h * 0.5;
  fit.dx = dx;
  fit.dy = dy;
  if (!std::isfinite(fit.ox) || !std::isfinite(fit.oy)) return FitStatus::TooLarge;
  return FitStatus::Ok;
}

std::string_view FitMessage(FitStatus status) {
  switch (status) {
    case FitStatus::TooLarge:
      return kFossilTooLargeMessage;
    case FitStatus::NoVertex:
    case FitStatus::NoExtent:
    case FitStatus::Ok:
      break;
  }
  return kFossilNoExtentMessage;
}

// Fits outlines 1..nFossil into half the plot canvas in their tighter
// direction, centred on the canvas, with the fit the import computed while it
// checked the file; makes the result their undeformed copy; builds the circle,
// the box and the triangle around them; drops the lines; restarts the step
// history at step 0 with the chooser and the Info table reset; checks
// Plot > Fossil and repaints.
void Rescalefossil(ModelState& m, ModelObserver& observer, const Fit& fit, double w, double h) {
  for (std::int64_t j = 1; j <= m.nFossil; ++j) {
    const std::int64_t count = VertexCountOf(m, m.fossil, j);
    for (std::int64_t k = 1; k <= count; ++k) {
      Vertex& v = m.fossil(j, k);
      v.x = v.x * fit.scale - fit.ox;
      v.y = v.y * fit.scale - fit.oy;
    }
  }
  m.initfossil = m.fossil;

  const double cx = w * 0.5;
  const double cy = h * 0.5;
  m.CircCenter = {cx, cy};
  m.circRad = 0.5 * (fit.dx > fit.dy ? fit.dx * fit.scale : fit.dy * fit.scale);
  LoadCircle(m);

  const double r = m.circRad;
  m.BoxCoords[0] = {cx, cy};
  m.BoxCoords[1] = {cx - r, cy - r};
  m.BoxCoords[2] = {cx + r, cy - r};
  m.BoxCoords[3] = {cx + r, cy + r};
  m.BoxCoords[4] = {cx - r, cy + r};
  m.InitBoxCoords = m.BoxCoords;
  LoadTri(m);

  m.nlines = 0;
  m.nstep = 0;
  observer.ClearTable();
  // Selecting the chooser's first row refills the table; that refill is
  // dropped and step 0 is recorded afresh.
  ResetChooser(m, observer);
  observer.ClearTable();
  AddtoAllLines(m, observer);

  m.marks[MenuMark::PlotFossil] = true;
  observer.MarksChanged();
  observer.InvalidatePlot();
  // Lines are gone and the bisectors restart at step 0: the Mohr diagram changed too.
  observer.InvalidateMohr();
}

}  // namespace

bool ParseFossilText(std::string_view text, FossilOutlineList& outlines, std::string& message,
                     std::int64_t maxVertices) {
  outlines.clear();
  // No text file of numbers holds a NUL byte; a binary file picked by
  // mistake would otherwise turn its bytes into outlines that replace the
  // model.
  if (text.find('\0') != std::string_view::npos) {
    message = std::string(kFossilBinaryMessage);
    return false;
  }
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

  LineReader reader(text);
  std::string_view line;
  char delimiter = 0;
  if (reader.Next(line)) {
    if (line.find('\t') != std::string_view::npos)
      delimiter = '\t';
    else if (line.find(',') != std::string_view::npos)
      delimiter = ',';
    else if (line.find(' ') != std::string_view::npos)
      delimiter = ' ';
  }
  if (delimiter == 0) {
    message = std::string(kFossilDelimiterMessage);
    return false;
  }

  std::int64_t total = 0;
  outlines.emplace_back();
  bool separatorPending = false;
  do {
    if (line.empty()) {
      // An outline ends here unless nothing but empty lines follows.
      separatorPending = true;
      continue;
    }
    if (separatorPending) {
      outlines.emplace_back();
      separatorPending = false;
    }
    if (++total > maxVertices) {
      outlines.clear();
      message = std::string(kFossilTooManyVerticesMessage);
      return false;
    }
    outlines.back().push_back(VertexOfLine(line, delimiter));
  } while (reader.Next(line));
  return true;
}

ImportResult ImportFossilText(std::string_view text, ModelState& m, ModelObserver& observer) {
  ImportResult result;
  FossilOutlineList list;
  const CanvasSize canvas = observer.PlotCanvasSize();
  const double w = canvas.width;
  const double h = canvas.height;
  Outlines fossil;
  std::vector<std::int64_t> counts;
  Fit fit;
  try {
    if (!ParseFossilText(text, list, result.message)) return result;
    const FitStatus status = ComputeFit(
        [&list](auto&& visit) {
          for (const auto& outline : list)
            for (const Vertex& v : outline) visit(v);
        },
        w, h, fit);
    if (status != FitStatus::Ok) {
      result.message = std::string(FitMessage(status));
      return result;
    }
    // The new arrays are built in full before the model is touched.
    const auto n = static_cast<std::int64_t>(list.size());
    std::int64_t largest = 0;
    fossil.ResizeOutlines(n);
    counts.assign(list.size() + 1, 0);
    for (std::int64_t j = 1; j <= n; ++j) {
      auto& outline = list[static_cast<std::size_t>(j - 1)];
      counts[static_cast<std::size_t>(j)] = static_cast<std::int64_t>(outline.size());
      largest = std::max(largest, counts[static_cast<std::size_t>(j)]);
      fossil.Outline(j) = std::move(outline);
    }
    // The bounds a rectangular array of these outlines would have.
    fossil.bound1 = n;
    fossil.bound2 = largest;
  } catch (const std::bad_alloc&) {
    result.message = "There is not enough memory to read this file. Can't read this file";
    return result;
  }

  const std::int64_t lastCount = counts.back();
  m.nFossil = static_cast<std::int64_t>(counts.size()) - 1;
  m.nVertFossil = std::move(counts);
  m.fossil = std::move(fossil);
  // An outline closes with its fourth vertex: a last outline of three or
  // fewer leaves the outlines as shown or hidden as they were.
  if (lastCount >= 4) m.FossilEntered = true;
  Rescalefossil(m, observer, fit, w, h);
  result.ok = true;
  return result;
}

ImportResult ImportFossilFile(const std::string& path, ModelState& m, ModelObserver& observer) {
  FileBytes bytes;
  std::string error;
  try {
    if (!ReadWholeFile(path, kMaxFossilFileBytes, bytes, error)) {
      ImportResult result;
      result.message = ReadFailureMessage(FileNameOf(path), error);
      return result;
    }
  } catch (const std::bad_alloc&) {
    ImportResult result;
    result.message = "There is not enough memory to read this file. Can't read this file";
    return result;
  }
  return ImportFossilText(bytes.Text(), m, observer);
}

}  // namespace qd
