#include "model/model_file.h"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "model/geometry.h"
#include "model/info_table.h"
#include "model/style_edits.h"
#include "platform/byte_stream.h"
#include "platform/file_io.h"
#include "platform/text_compare.h"
#include "platform/utf8_text.h"

namespace qd {

namespace {

// Points and line records go to the stream as the doubles they are made of.
static_assert(sizeof(Vertex) == 2 * sizeof(double) && std::is_trivially_copyable_v<Vertex>);
static_assert(sizeof(LineData) == 4 * sizeof(double) && std::is_trivially_copyable_v<LineData>);

// The menu check marks the file keeps, in stored order. Hide Deformed Objects
// and the Mohrs Circle tab mark are not kept.
constexpr std::array<MenuMark, 12> kStoredMarks = {
    MenuMark::PlotBox,           MenuMark::PlotCircle,
    MenuMark::PlotTriangle,      MenuMark::PlotLines,
    MenuMark::PlotFossil,        MenuMark::PlotPrincipalAxes,
    MenuMark::PlotLNFE,          MenuMark::PlotParticlePaths,
    MenuMark::PlotShowOriginalObjects, MenuMark::WindowsPlotTab,
    MenuMark::WindowsInfoTab,    MenuMark::WindowsInspector,
};

constexpr std::int64_t kMaxStoredLines = kMaxLines;
constexpr std::int64_t kMaxRecordRows = kMaxLines + 3;  // three bisectors, then the lines

// Counts and bounds are stored as their low 32 bits.
std::int32_t Low32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// --- Writing -------------------------------------------------------------------

void PutVertex(ByteWriter& w, const Vertex& v) { w.WriteDoubles(&v, 2); }

void PutColour(ByteWriter& w, Colour c) {
  w.WriteInt32(ColourRed(c));
  w.WriteInt32(ColourGreen(c));
  w.WriteInt32(ColourBlue(c));
}

void PutFullStyle(ByteWriter& w, const Style& s) {
  w.WriteDouble(s.borderOpacity);
  w.WriteDouble(s.fillOpacity);
  w.WriteDouble(static_cast<double>(s.weight));
  PutColour(w, s.borderColor);
  PutColour(w, s.fillColor);
}

void PutLineStyle(ByteWriter& w, const Style& s) {
  w.WriteDouble(s.borderOpacity);
  w.WriteDouble(static_cast<double>(s.weight));
  PutColour(w, s.borderColor);
}

void PutAxisStyle(ByteWriter& w, const Style& s) {
  w.WriteDouble(static_cast<double>(s.weight));
  w.WriteDouble(s.borderOpacity);
  PutColour(w, s.borderColor);
}

// The file keeps a step array row by row, the memory column by column (one
// column per step). The copy between them goes in blocks of steps, so that
// both sides are walked through nearby addresses.
constexpr std::int64_t kStepBlock = 64;

// Rows 1..rows of a step array, each over steps 0..lastStep. Elements the
// array does not hold are written as zeros.
template <typename T>
void WriteRows(ByteWriter& w, const Grid<T>& grid, std::int64_t rows, std::int64_t lastStep) {
  if (rows < 1) return;
  constexpr std::size_t kDoubles = sizeof(T) / sizeof(double);
  const auto rowBytes = static_cast<std::size_t>(lastStep + 1) * sizeof(T);
  std::uint8_t* out = w.Append(static_cast<std::size_t>(rows) * rowBytes);
  for (std::int64_t block = 0; block <= lastStep; block += kStepBlock) {
    const std::int64_t end = std::min(lastStep, block + kStepBlock - 1);
    for (std::int64_t row = 1; row <= rows; ++row) {
      std::uint8_t* at = out + static_cast<std::size_t>(row - 1) * rowBytes +
                         static_cast<std::size_t>(block) * sizeof(T);
      for (std::int64_t step = block; step <= end; ++step, at += sizeof(T)) {
        const T element = grid.At(row, step);
        StoreDoublesLe(at, &element, kDoubles);
      }
    }
  }
}

std::int64_t StoredVertexCount(const ModelState& m, std::int64_t j) {
  return j >= 0 && j < static_cast<std::int64_t>(m.nVertFossil.size())
             ? m.nVertFossil[static_cast<std::size_t>(j)]
             : 0;
}

// The outline's vertices 1..count; vertices the outline does not hold are
// written as (0, 0).
void PutOutline(ByteWriter& w, const Outlines& outlines, std::int64_t j, std::int64_t count) {
  const std::int64_t held = std::min(count, outlines.VertexCount(j));
  if (held > 0) w.WriteDoubles(outlines.Outline(j).data(), 2 * static_cast<std::size_t>(held));
  for (std::int64_t k = std::max<std::int64_t>(held, 0) + 1; k <= count; ++k) PutVertex(w, Vertex{});
}

// --- Reading -------------------------------------------------------------------

enum class ParseStatus { Ok, Refused, Damaged, TooLarge };

// What a file holds: the stored members in a model of their own, and the two
// values that go to the window.
struct Scratch {
  ModelState m;
  std::int64_t canvasWidth = 0;
  std::int64_t canvasHeight = 0;
  std::string log;
};

void GetVertex(ByteReader& r, Vertex& v) { r.ReadDoubles(&v, 2); }

Colour GetColour(ByteReader& r) {
  const std::int32_t red = r.ReadInt32();
  const std::int32_t green = r.ReadInt32();
  const std::int32_t blue = r.ReadInt32();
  return RgbColour(red, green, blue);  // opaque: the file keeps no alpha
}

// Every weight and opacity a file brings is held to what the drawing uses by
// the palette's own rule (style_edits.h): a file may hold anything (one from
// an earlier version what was typed, a damaged one NaN or 1e308, which no
// 32-bit weight holds), and the model never keeps a value that the screen,
// the PDF and the SVG would each draw in their own way. A value within the
// ranges is kept bit for bit, so such a file writes back unchanged; one
// outside them is written back as held.
float GetWeight(ByteReader& r) { return HeldWeight(r.ReadDouble()); }
double GetOpacity(ByteReader& r) { return HeldOpacity(r.ReadDouble()); }

void GetFullStyle(ByteReader& r, Style& s) {
  s.borderOpacity = GetOpacity(r);
  s.fillOpacity = GetOpacity(r);
  s.weight = GetWeight(r);
  s.borderColor = GetColour(r);
  s.fillColor = GetColour(r);
}

void GetLineStyle(ByteReader& r, Style& s) {
  s.borderOpacity = GetOpacity(r);
  s.weight = GetWeight(r);
  s.borderColor = GetColour(r);
}

void GetAxisStyle(ByteReader& r, Style& s) {
  s.weight = GetWeight(r);
  s.borderOpacity = GetOpacity(r);
  s.borderColor = GetColour(r);
}

// Rows 1..last of a step array from bytes laid out row by row, each row over
// every step of the array. The caller has taken the bytes.
template <typename T>
void ReadRows(const std::uint8_t* in, Grid<T>& grid, std::int64_t last) {
  constexpr std::size_t kDoubles = sizeof(T) / sizeof(double);
  const std::int64_t lastStep = grid.ColBound();
  const auto rowBytes = static_cast<std::size_t>(lastStep + 1) * sizeof(T);
  for (std::int64_t block = 0; block <= lastStep; block += kStepBlock) {
    const std::int64_t end = std::min(lastStep, block + kStepBlock - 1);
    for (std::int64_t row = 1; row <= last; ++row) {
      const std::uint8_t* at = in + static_cast<std::size_t>(row - 1) * rowBytes +
                               static_cast<std::size_t>(block) * sizeof(T);
      for (std::int64_t step = block; step <= end; ++step, at += sizeof(T))
        LoadDoublesLe(&grid(row, step), at, kDoubles);
    }
  }
}

// Keeps a running total of what the file makes the reader allocate.
class AllocationBudget {
 public:
  bool Take(std::uint64_t bytes) {
    if (bytes > kMaxModelAllocationBytes - used_) return false;
    used_ += bytes;
    return true;
  }

 private:
  std::uint64_t used_ = 0;
};

// Reads the whole file into s. Every count is checked before it sizes
// anything: against its limits and, through the bytes its repeat needs,
// against what is left of the file (in 64-bit arithmetic: a count is at most
// 2^31 and a record at most 32 bytes).
//
// `release`, when given, is told each time the bytes before an offset are no
// longer needed, so that the caller can free them while the rest is read.
ParseStatus Parse(const std::uint8_t* data, std::size_t size, Scratch& s,
                  const std::function<void(std::size_t)>& release) {
  // Field 1, the magic. A foreign file is told apart from a damaged model
  // file: what is there must match the magic as far as it goes.
  if (size == 0) return ParseStatus::Damaged;
  {
    const std::size_t length = data[0];
    const std::size_t present = std::min(length, size - 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), present);
    if (length != kModelFileMagic.size() ||
        !EqualsIgnoreCase(text, kModelFileMagic.substr(0, present)))
      return ParseStatus::Refused;
    if (present < length) return ParseStatus::Damaged;
  }

  ByteReader r(data, size);
  r.Skip(1 + kModelFileMagic.size());
  AllocationBudget budget;
  ModelState& m = s.m;
  const auto bytesLeft = [&r] { return static_cast<std::uint64_t>(r.Remaining()); };

  m.box = r.ReadBoolean();                                  // 2
  r.ReadDoubles(m.BoxCoords.data(), 2 * 5);                 // 3
  m.circle = r.ReadBoolean();                               // 4
  m.circRad = r.ReadDouble();                               // 5
  GetVertex(r, m.CircCenter);                               // 6
  r.ReadDoubles(&m.circCoords[1], 2 * kCirclePoints);       // 7
  m.triangle = r.ReadBoolean();                             // 8
  r.ReadDoubles(&m.TriCoords[1], 2 * 9);                    // 9
  m.lines = r.ReadBoolean();                                // 10

  const std::int64_t n = r.ReadInt32();                     // 11
  if (!r.Ok() || n < 0 || n > kMaxStoredLines) return ParseStatus::Damaged;
  m.nlines = n;
  for (std::int64_t i = 1; i <= n; ++i)                     // 12
    r.ReadDoubles(&m.LnCoords[static_cast<std::size_t>(i)][1], 2 * 2);

  const std::int64_t steps = r.ReadInt32();                 // 13
  if (!r.Ok() || steps < 0) return ParseStatus::Damaged;
  // The particle paths (2N rows) and, since A1 >= 1 and A2 >= S, at least one
  // row of line records must follow for every step.
  const std::uint64_t columns = static_cast<std::uint64_t>(steps) + 1;
  if (columns * 32 * static_cast<std::uint64_t>(n + 1) > bytesLeft()) return ParseStatus::Damaged;
  if (!budget.Take(columns * static_cast<std::uint64_t>(2 * n + 1) * sizeof(Vertex)))
    return ParseStatus::TooLarge;
  m.nstep = steps;
  m.ParticlePaths = Grid<Vertex>(2 * n, steps);
  if (n > 0) {                                              // 14
    const std::uint8_t* in = r.ReadSpan(static_cast<std::size_t>(2 * n) * columns * sizeof(Vertex));
    if (in == nullptr) return ParseStatus::Damaged;
    ReadRows(in, m.ParticlePaths, 2 * n);
  }
  // The paths are a third of a long model's file; giving their bytes back
  // before the line records are allocated keeps an open's peak well below
  // the file and the model held whole side by side.
  if (release) release(r.Position());

  m.FossilEntered = r.ReadBoolean();                        // 15
  const std::int64_t outlines = r.ReadInt32();              // 16
  const std::int64_t bound1 = r.ReadInt32();                // 17
  const std::int64_t bound2 = r.ReadInt32();                // 18
  if (!r.Ok() || outlines < 0 || outlines > bound1) return ParseStatus::Damaged;
  // Each outline stores its count twice.
  if (static_cast<std::uint64_t>(outlines) * 8 > bytesLeft()) return ParseStatus::Damaged;
  const std::uint64_t perOutline = 2 * sizeof(std::vector<Vertex>) + sizeof(std::int64_t);
  if (!budget.Take((static_cast<std::uint64_t>(outlines) + 1) * perOutline))
    return ParseStatus::TooLarge;
  m.nFossil = outlines;
  m.nVertFossil.assign(static_cast<std::size_t>(outlines) + 1, 0);
  m.fossil.ResizeOutlines(outlines);
  m.initfossil.ResizeOutlines(outlines);
  m.fossil.bound1 = m.initfossil.bound1 = bound1;
  m.fossil.bound2 = m.initfossil.bound2 = bound2;

  // Fields 19 and 25: per outline its count, then its vertices.
  const auto readOutline = [&](Outlines& into, std::int64_t j) {
    const std::int64_t count = r.ReadInt32();
    if (!r.Ok() || count < 0 || count > bound2) return ParseStatus::Damaged;
    const std::uint64_t bytes = static_cast<std::uint64_t>(count) * sizeof(Vertex);
    if (bytes > bytesLeft()) return ParseStatus::Damaged;
    if (!budget.Take(bytes)) return ParseStatus::TooLarge;
    into.SetVertexCount(j, count);
    r.ReadDoubles(into.Outline(j).data(), 2 * static_cast<std::size_t>(count));
    m.nVertFossil[static_cast<std::size_t>(j)] = count;
    return ParseStatus::Ok;
  };
  for (std::int64_t j = 1; j <= outlines; ++j)              // 19
    if (const ParseStatus st = readOutline(m.fossil, j); st != ParseStatus::Ok) return st;

  r.ReadDoubles(m.InitBoxCoords.data(), 2 * 5);             // 20
  r.ReadDoubles(&m.InitTriCoords[1], 2 * 9);                // 21
  for (std::size_t k = 1; k <= 3; ++k) {                    // 22
    m.firstTriLength[k] = r.ReadDouble();
    m.prevTriLength[k] = r.ReadDouble();
  }
  for (std::int64_t i = 1; i <= n; ++i)                     // 23
    r.ReadDoubles(&m.InitLnCoords[static_cast<std::size_t>(i)][1], 2 * 2);
  for (std::int64_t i = 1; i <= n; ++i) {                   // 24
    m.firstLength[static_cast<std::size_t>(i)] = r.ReadDouble();
    m.prevLength[static_cast<std::size_t>(i)] = r.ReadDouble();
  }
  for (std::int64_t j = 1; j <= outlines; ++j) {            // 25
    if (const ParseStatus st = readOutline(m.initfossil, j); st != ParseStatus::Ok) return st;
    // The second count is the one kept; the deformed outline follows it, so
    // that both hold exactly nVertFossil(j) vertices.
    m.fossil.SetVertexCount(j, m.nVertFossil[static_cast<std::size_t>(j)]);
  }

  const std::int64_t rows = r.ReadInt32();                  // 26
  const std::int64_t lastStep = r.ReadInt32();              // 27
  if (!r.Ok() || rows < 1 || rows > kMaxRecordRows || lastStep < steps)
    return ParseStatus::Damaged;
  const std::uint64_t recordColumns = static_cast<std::uint64_t>(lastStep) + 1;
  if (recordColumns * static_cast<std::uint64_t>(rows) * sizeof(LineData) > bytesLeft())
    return ParseStatus::Damaged;
  if (!budget.Take(recordColumns * static_cast<std::uint64_t>(rows + 1) * sizeof(LineData)))
    return ParseStatus::TooLarge;
  m.allLines = Grid<LineData>(rows, lastStep);
  const std::uint8_t* records =                             // 28
      r.ReadSpan(static_cast<std::size_t>(rows) * recordColumns * sizeof(LineData));
  if (records == nullptr) return ParseStatus::Damaged;
  ReadRows(records, m.allLines, rows);

  s.canvasWidth = r.ReadInt32();                            // 29
  s.canvasHeight = r.ReadInt32();                           // 30
  m.ex = r.ReadDouble();                                    // 31
  m.ey = r.ReadDouble();                                    // 32
  m.gam = r.ReadDouble();                                   // 33
  m.UnDeformedOpacity = GetOpacity(r);                      // 34
  m.nFrames = r.ReadInt32();                                // 35
  m.pureShear = r.ReadBoolean();                            // 36
  m.TriBisectors = r.ReadBoolean();                         // 37
  m.ShowUndeformed = r.ReadBoolean();                       // 38
  m.noColorByStrain = r.ReadBoolean();                      // 39
  m.undeformedGray = r.ReadBoolean();                       // 40
  for (MenuMark mark : kStoredMarks) m.marks[mark] = r.ReadBoolean();  // 41
  GetFullStyle(r, m.boxStyle);                              // 42
  GetFullStyle(r, m.fossilStyle);                           // 43
  GetFullStyle(r, m.circleStyle);                           // 44
  GetFullStyle(r, m.triStyle);                              // 45
  for (std::int64_t i = 0; i <= n; ++i)                     // 46
    GetLineStyle(r, m.lineStyle[static_cast<std::size_t>(i)]);
  GetAxisStyle(r, m.PaxesStyle);                            // 47
  GetAxisStyle(r, m.LNFEstyle);                             // 48
  m.shortStyle.linePattern = r.ReadInt32();                 // 49
  m.lengStyle.linePattern = r.ReadInt32();                  // 50
  m.longStyle.linePattern = r.ReadInt32();                  // 51
  m.shortStyle.borderColor = GetColour(r);                  // 52
  m.lengStyle.borderColor = GetColour(r);                   // 53
  m.longStyle.borderColor = GetColour(r);                   // 54
  if (!r.Ok()) return ParseStatus::Damaged;

  // 55: the log, decoded as a whole so that no character is split.
  const std::size_t logStart = r.Position();
  s.log = ValidUtf8(std::string_view(reinterpret_cast<const char*>(data + logStart),
                                     size - logStart));
  return ParseStatus::Ok;
}

void CopyFullStyle(const Style& from, Style& to) {
  to.borderOpacity = from.borderOpacity;
  to.fillOpacity = from.fillOpacity;
  to.weight = from.weight;
  to.borderColor = from.borderColor;
  to.fillColor = from.fillColor;
}

void CopyLineStyle(const Style& from, Style& to) {
  to.borderOpacity = from.borderOpacity;
  to.weight = from.weight;
  to.borderColor = from.borderColor;
}

// Row 0 of a step array is not stored; the elements it shares with the new
// shape are kept, as a resize keeps them.
template <typename T>
void KeepRowZero(const Grid<T>& from, Grid<T>& to) {
  const std::int64_t last = std::min(from.ColBound(), to.ColBound());
  if (from.RowBound() < 0 || to.RowBound() < 0) return;
  for (std::int64_t c = 0; c <= last; ++c) to(0, c) = from(0, c);
}

// Puts the stored members of a parsed file into the model. Everything the
// file does not store stays as it is (but the file's lines' Langle and the
// kind of the last step, see below): boxLines, kFrame, draggingObjects, the
// unstored style fields and check marks, and the array elements the file
// leaves out. Only moves and plain copies: nothing here can fail halfway.
void ApplyStored(Scratch& s, ModelState& m) noexcept {
  ModelState& f = s.m;
  const std::size_t n = static_cast<std::size_t>(f.nlines);

  m.box = f.box;
  m.BoxCoords = f.BoxCoords;
  m.circle = f.circle;
  m.circRad = f.circRad;
  m.CircCenter = f.CircCenter;
  std::copy(f.circCoords.begin() + 1, f.circCoords.end(), m.circCoords.begin() + 1);
  m.triangle = f.triangle;
  std::copy(f.TriCoords.begin() + 1, f.TriCoords.end(), m.TriCoords.begin() + 1);
  m.lines = f.lines;
  m.nlines = f.nlines;
  for (std::size_t i = 1; i <= n; ++i) {
    m.LnCoords[i][1] = f.LnCoords[i][1];
    m.LnCoords[i][2] = f.LnCoords[i][2];
  }
  m.nstep = f.nstep;
  KeepRowZero(m.ParticlePaths, f.ParticlePaths);
  m.ParticlePaths = std::move(f.ParticlePaths);

  m.FossilEntered = f.FossilEntered;
  m.nFossil = f.nFossil;
  if (!m.nVertFossil.empty()) f.nVertFossil[0] = m.nVertFossil[0];
  m.nVertFossil = std::move(f.nVertFossil);
  m.fossil = std::move(f.fossil);
  m.initfossil = std::move(f.initfossil);

  m.InitBoxCoords = f.InitBoxCoords;
  std::copy(f.InitTriCoords.begin() + 1, f.InitTriCoords.end(), m.InitTriCoords.begin() + 1);
  for (std::size_t k = 1; k <= 3; ++k) {
    m.firstTriLength[k] = f.firstTriLength[k];
    m.prevTriLength[k] = f.prevTriLength[k];
  }
  for (std::size_t i = 1; i <= n; ++i) {
    m.InitLnCoords[i][1] = f.InitLnCoords[i][1];
    m.InitLnCoords[i][2] = f.InitLnCoords[i][2];
    m.firstLength[i] = f.firstLength[i];
    m.prevLength[i] = f.prevLength[i];
    // The entered angle is not stored. Left as it was, it would be the
    // model's open before: the next run's log would name that model's
    // angles (0 in a fresh program) and a line it held (-999) would stay
    // held here. The undeformed line lies at the angle it was entered at,
    // up to a half turn.
    m.Langle[i] = SegmentAngle(f.InitLnCoords[i][1], f.InitLnCoords[i][2]);
  }
  KeepRowZero(m.allLines, f.allLines);
  m.allLines = std::move(f.allLines);

  m.ex = f.ex;
  m.ey = f.ey;
  m.gam = f.gam;
  m.UnDeformedOpacity = f.UnDeformedOpacity;
  m.nFrames = f.nFrames;
  // The kind of the last step comes from the file alone. It keeps only
  // whether that step was a pure shear; the running program's simple and
  // general flags belong to another model, and Repeat would apply a step
  // this one never had.
  m.pureShear = f.pureShear;
  m.SimpleShear = false;
  m.GeneralShear = false;
  m.TriBisectors = f.TriBisectors;
  m.ShowUndeformed = f.ShowUndeformed;
  m.noColorByStrain = f.noColorByStrain;
  m.undeformedGray = f.undeformedGray;
  for (MenuMark mark : kStoredMarks) m.marks[mark] = f.marks[mark];

  CopyFullStyle(f.boxStyle, m.boxStyle);
  CopyFullStyle(f.fossilStyle, m.fossilStyle);
  CopyFullStyle(f.circleStyle, m.circleStyle);
  CopyFullStyle(f.triStyle, m.triStyle);
  for (std::size_t i = 0; i <= n; ++i) CopyLineStyle(f.lineStyle[i], m.lineStyle[i]);
  CopyLineStyle(f.PaxesStyle, m.PaxesStyle);  // same fields as the axis record
  CopyLineStyle(f.LNFEstyle, m.LNFEstyle);
  for (auto [from, to] : {std::pair{&f.shortStyle, &m.shortStyle},
                          std::pair{&f.lengStyle, &m.lengStyle},
                          std::pair{&f.longStyle, &m.longStyle}}) {
    to->linePattern = from->linePattern;
    to->borderColor = from->borderColor;
  }
}

}  // namespace

CanvasSize ClampCanvasSize(std::int64_t width, std::int64_t height) {
  const std::int64_t w = std::clamp<std::int64_t>(width, kMinWindowSide - kWindowExtraWidth,
                                                  kMaxWindowSide - kWindowExtraWidth);
  const std::int64_t h =
      std::clamp<std::int64_t>(height, std::max(1, kMinWindowSide - kWindowExtraHeight),
                               kMaxWindowSide - kWindowExtraHeight);
  return {static_cast<int>(w), static_cast<int>(h)};
}

std::vector<std::uint8_t> WriteBinaryStream(const ModelState& m, CanvasSize canvas,
                                            std::string_view log) {
  // The counts as the arrays can hold them, so that every repeat stays inside
  // its array and the file always meets the limits its reader checks.
  const std::int64_t n = std::clamp<std::int64_t>(m.nlines, 0, kMaxStoredLines);
  const std::int64_t steps = std::max<std::int64_t>(m.nstep, 0);
  const std::int64_t outlines = std::max<std::int64_t>(m.nFossil, 0);
  std::int64_t bound1 = std::max(m.fossil.bound1, outlines);
  std::int64_t bound2 = m.fossil.bound2;
  std::uint64_t outlineBytes = 0;
  for (std::int64_t j = 1; j <= outlines; ++j) {
    const std::int64_t count = std::max<std::int64_t>(StoredVertexCount(m, j), 0);
    bound2 = std::max(bound2, count);
    outlineBytes += 8 + 32 * static_cast<std::uint64_t>(count);
  }
  const std::int64_t rows = std::clamp<std::int64_t>(m.allLines.RowBound(), 1, kMaxRecordRows);
  const std::int64_t lastStep = std::max(m.allLines.ColBound(), steps);

  ByteWriter w;
  const std::uint64_t size = 2111 + 108 * static_cast<std::uint64_t>(n) +
                             32 * static_cast<std::uint64_t>(n) * (steps + 1) + outlineBytes +
                             32 * static_cast<std::uint64_t>(rows) * (lastStep + 1) + log.size();
  w.Reserve(static_cast<std::size_t>(size));

  w.WriteText(kModelFileMagic);                             // 1
  w.WriteBoolean(m.box);                                    // 2
  w.WriteDoubles(m.BoxCoords.data(), 2 * 5);                // 3
  w.WriteBoolean(m.circle);                                 // 4
  w.WriteDouble(m.circRad);                                 // 5
  PutVertex(w, m.CircCenter);                               // 6
  w.WriteDoubles(&m.circCoords[1], 2 * kCirclePoints);      // 7
  w.WriteBoolean(m.triangle);                               // 8
  w.WriteDoubles(&m.TriCoords[1], 2 * 9);                   // 9
  w.WriteBoolean(m.lines);                                  // 10
  w.WriteInt32(Low32(n));                                   // 11
  for (std::int64_t i = 1; i <= n; ++i)                     // 12
    w.WriteDoubles(&m.LnCoords[static_cast<std::size_t>(i)][1], 2 * 2);
  w.WriteInt32(Low32(steps));                               // 13
  // Between Add Objects and the first drag nlines can exceed the rows of
  // ParticlePaths; missing points are written as (0, 0).
  WriteRows(w, m.ParticlePaths, 2 * n, steps);              // 14
  w.WriteBoolean(m.FossilEntered);                          // 15
  w.WriteInt32(Low32(outlines));                            // 16
  w.WriteInt32(Low32(bound1));                              // 17
  w.WriteInt32(Low32(bound2));                              // 18
  for (std::int64_t j = 1; j <= outlines; ++j) {            // 19
    const std::int64_t count = std::max<std::int64_t>(StoredVertexCount(m, j), 0);
    w.WriteInt32(Low32(count));
    PutOutline(w, m.fossil, j, count);
  }
  w.WriteDoubles(m.InitBoxCoords.data(), 2 * 5);            // 20
  w.WriteDoubles(&m.InitTriCoords[1], 2 * 9);               // 21
  for (std::size_t k = 1; k <= 3; ++k) {                    // 22
    w.WriteDouble(m.firstTriLength[k]);
    w.WriteDouble(m.prevTriLength[k]);
  }
  for (std::int64_t i = 1; i <= n; ++i)                     // 23
    w.WriteDoubles(&m.InitLnCoords[static_cast<std::size_t>(i)][1], 2 * 2);
  for (std::int64_t i = 1; i <= n; ++i) {                   // 24
    w.WriteDouble(m.firstLength[static_cast<std::size_t>(i)]);
    w.WriteDouble(m.prevLength[static_cast<std::size_t>(i)]);
  }
  for (std::int64_t j = 1; j <= outlines; ++j) {            // 25
    const std::int64_t count = std::max<std::int64_t>(StoredVertexCount(m, j), 0);
    w.WriteInt32(Low32(count));
    PutOutline(w, m.initfossil, j, count);
  }
  w.WriteInt32(Low32(rows));                                // 26
  w.WriteInt32(Low32(lastStep));                            // 27
  WriteRows(w, m.allLines, rows, lastStep);                 // 28
  w.WriteInt32(canvas.width);                               // 29
  w.WriteInt32(canvas.height);                              // 30
  w.WriteDouble(m.ex);                                      // 31
  w.WriteDouble(m.ey);                                      // 32
  w.WriteDouble(m.gam);                                     // 33
  w.WriteDouble(m.UnDeformedOpacity);                       // 34
  w.WriteInt32(Low32(m.nFrames));                           // 35
  w.WriteBoolean(m.pureShear);                              // 36
  w.WriteBoolean(m.TriBisectors);                           // 37
  w.WriteBoolean(m.ShowUndeformed);                         // 38
  w.WriteBoolean(m.noColorByStrain);                        // 39
  w.WriteBoolean(m.undeformedGray);                         // 40
  for (MenuMark mark : kStoredMarks) w.WriteBoolean(m.marks[mark]);  // 41
  PutFullStyle(w, m.boxStyle);                              // 42
  PutFullStyle(w, m.fossilStyle);                           // 43
  PutFullStyle(w, m.circleStyle);                           // 44
  PutFullStyle(w, m.triStyle);                              // 45
  for (std::int64_t i = 0; i <= n; ++i)                     // 46
    PutLineStyle(w, m.lineStyle[static_cast<std::size_t>(i)]);
  PutAxisStyle(w, m.PaxesStyle);                            // 47
  PutAxisStyle(w, m.LNFEstyle);                             // 48
  w.WriteInt32(Low32(m.shortStyle.linePattern));            // 49
  w.WriteInt32(Low32(m.lengStyle.linePattern));             // 50
  w.WriteInt32(Low32(m.longStyle.linePattern));             // 51
  PutColour(w, m.shortStyle.borderColor);                   // 52
  PutColour(w, m.lengStyle.borderColor);                    // 53
  PutColour(w, m.longStyle.borderColor);                    // 54
  w.WriteBytes(log.data(), log.size());                     // 55
  return std::move(w.Bytes());
}

std::vector<std::uint8_t> WriteBinaryStream(const ModelState& m, const ModelObserver& observer) {
  return WriteBinaryStream(m, observer.PlotCanvasSize(), observer.LogText());
}

SaveResult SaveModelFile(const std::string& path, const ModelState& m,
                         const ModelObserver& observer) {
  SaveResult result;
  try {
    const std::vector<std::uint8_t> bytes = WriteBinaryStream(m, observer);
    std::string error;
    if (WriteFileAtomically(path, bytes.data(), bytes.size(), error)) {
      result.ok = true;
    } else {
      result.message = SaveFailureMessage(path, error);
    }
  } catch (const std::bad_alloc&) {
    result.message = SaveFailureMessage(path, "there is not enough memory");
  }
  return result;
}

namespace {

OpenResult OpenBytes(const std::uint8_t* data, std::size_t size, std::string_view fileName,
                     ModelState& m, ModelObserver& observer,
                     const std::function<void(std::size_t)>& release) {
  OpenResult result;
  Scratch scratch;
  ParseStatus status;
  try {
    status = Parse(data, size, scratch, release);
  } catch (const std::bad_alloc&) {
    result.message = ReadFailureMessage(fileName, "there is not enough memory to open it");
    return result;
  }
  switch (status) {
    case ParseStatus::Ok:
      break;
    case ParseStatus::Refused:
      result.status = OpenStatus::Refused;
      result.message = std::string(kNotAModelFileMessage);
      return result;
    case ParseStatus::Damaged:
      result.message = ReadFailureMessage(fileName, "it is damaged or incomplete");
      return result;
    case ParseStatus::TooLarge:
      result.message = ReadFailureMessage(fileName, "it is too large to open");
      return result;
  }

  ApplyStored(scratch, m);
  const CanvasSize canvas = ClampCanvasSize(scratch.canvasWidth, scratch.canvasHeight);
  observer.RestorePlotCanvasSize(canvas.width, canvas.height);
  observer.MarksChanged();
  observer.AppendLogText(scratch.log);
  // Selecting the chooser's first row runs its change handler, which
  // rebuilds the table for that row.
  ResetChooser(m, observer);
  observer.InvalidatePlot();
  // The Mohr diagram shows the lines of the model just replaced.
  observer.InvalidateMohr();
  result.status = OpenStatus::Accepted;
  return result;
}

}  // namespace

OpenResult OpenBinaryStream(const std::uint8_t* data, std::size_t size,
                            std::string_view fileName, ModelState& m, ModelObserver& observer) {
  return OpenBytes(data, size, fileName, m, observer, nullptr);
}

OpenResult OpenModelFile(const std::string& path, ModelState& m, ModelObserver& observer) {
  FileBytes bytes;
  std::string error;
  const std::string name = FileNameOf(path);
  try {
    if (!ReadWholeFile(path, kMaxModelFileBytes, bytes, error)) {
      OpenResult result;
      result.message = ReadFailureMessage(name, error);
      return result;
    }
  } catch (const std::bad_alloc&) {
    OpenResult result;
    result.message = ReadFailureMessage(name, "there is not enough memory to open it");
    return result;
  }
  return OpenBytes(bytes.data(), bytes.size(), name, m, observer,
                   [&bytes](std::size_t offset) { bytes.ReleaseBefore(offset); });
}

}  // namespace qd
