#pragma once
// The model file (".qndl"): a flat little-endian record of the model, the
// menu check marks, the plot canvas size and the Info log.
//
// Writing makes the file's exact bytes from the state and the window; saving
// puts them on disk atomically. Opening reads a whole file into a scratch
// copy, checks every count against the limits and against the bytes that are
// left, and only when the file is complete and sound replaces the stored
// parts of the model and updates the window. A refused or damaged file
// changes nothing at all. Every weight and opacity is held to the drawing's
// ranges as it is read (HeldWeight, HeldOpacity in style_edits.h), so a file
// whose styles lie outside them opens as the outputs draw it.
//
// Layout: fields back to back, no padding, no version, no checksum; every
// multi-byte field little-endian. Boolean 1 byte (written 0 or 1, any
// non-zero reads true); Int32; Double; Vertex = x, y as Doubles; RGB = red,
// green, blue as Int32 (no alpha: colours read back opaque); LineData =
// length, angle, incrExt, finiteExt as Doubles. Counts, bounds and other
// whole numbers are stored as Int32; style weights as Doubles.
//    1 magic: length byte 20, "Quendalor3binaryfile" (compared ignoring case)
//    2 box            3 BoxCoords 0..4       4 circle       5 circRad
//    6 CircCenter     7 circCoords 1..72     8 triangle     9 TriCoords 1..9
//   10 lines         11 nlines N (0..4)     12 LnCoords line 1..N, end 1..2
//   13 nstep S       14 ParticlePaths row 1..2N, step 0..S
//   15 FossilEntered 16 nFossil F           17, 18 bounds U1, U2 of fossil
//   19 per outline j = 1..F: count V(j), then vertices 1..V(j) of fossil
//   20 InitBoxCoords 0..4                   21 InitTriCoords 1..9
//   22 per bisector 1..3: firstTriLength, prevTriLength
//   23 InitLnCoords line 1..N, end 1..2     24 per line 1..N: firstLength, prevLength
//   25 per outline j = 1..F: count again (the one kept), then initfossil's vertices
//   26, 27 bounds A1, A2 of allLines        28 allLines row 1..A1, step 0..A2
//   29, 30 plot canvas width, height
//   31 ex  32 ey  33 gam  34 UnDeformedOpacity  35 nFrames
//   36 pureShear  37 TriBisectors  38 ShowUndeformed  39 noColorByStrain  40 undeformedGray
//   41 twelve check marks: PlotBox, PlotCircle, PlotTriangle, PlotLines, PlotFossil,
//      PlotPrincipalAxes, PlotLNFE, PlotParticlePaths, PlotShowOriginalObjects,
//      WindowsPlotTab, WindowsInfoTab, WindowsInspector
//   42-45 boxStyle, fossilStyle, circleStyle, triStyle, each: borderOpacity,
//      fillOpacity, weight, borderColor RGB, fillColor RGB
//   46 lineStyle 0..N, each: borderOpacity, weight, borderColor RGB
//   47, 48 PaxesStyle, LNFEstyle, each: weight, borderOpacity, borderColor RGB
//   49-51 linePattern of shortStyle, lengStyle, longStyle (Int32)
//   52-54 borderColor RGB of shortStyle, lengStyle, longStyle
//   55 the Info log as UTF-8 text to the end of the file
// A file is sound when 0 <= N <= 4, S >= 0, 0 <= F <= U1, 0 <= V(j) <= U2,
// 1 <= A1 <= 7 and A2 >= S, and every repeat fits in the bytes left.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

inline constexpr std::string_view kModelFileMagic = "Quendalor3binaryfile";
inline constexpr std::string_view kModelFileExtension = ".qndl";
inline constexpr std::string_view kNotAModelFileMessage = "File is not a Quendalor 3 binary file.";

// The largest model file that is opened, and the most memory a file may make
// the reader allocate for its arrays.
inline constexpr std::uint64_t kMaxModelFileBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxModelAllocationBytes = std::uint64_t{2} << 30;

// The main window is the plot canvas plus these margins; the stored canvas
// size is clamped so that the window stays within the side limits.
inline constexpr int kWindowExtraWidth = 43;
inline constexpr int kWindowExtraHeight = 97;
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 32000;

// The stored canvas size, clamped to what a window can have.
CanvasSize ClampCanvasSize(std::int64_t width, std::int64_t height);

// The file's bytes: the model, the stored menu check marks, the plot canvas
// size and the log text (UTF-8) as the window has them.
std::vector<std::uint8_t> WriteBinaryStream(const ModelState& m, CanvasSize canvas,
                                            std::string_view log);
std::vector<std::uint8_t> WriteBinaryStream(const ModelState& m, const ModelObserver& observer);

struct SaveResult {
  bool ok = false;
  std::string message;  // why saving failed; empty after success
};

// Writes the model file to path, replacing a file of that name only after
// the whole file is safely on disk.
SaveResult SaveModelFile(const std::string& path, const ModelState& m,
                         const ModelObserver& observer);

enum class OpenStatus {
  Accepted,  // the model now is the file's
  Refused,   // not a model file: message is kNotAModelFileMessage
  Failed,    // a model file that ends early or breaks the limits, or cannot be read
};

struct OpenResult {
  OpenStatus status = OpenStatus::Failed;
  std::string message;  // for the user, plain text; empty when Accepted
};

// Opens a model file held in memory; fileName names it in a failure message.
// When Accepted, the stored parts of the model are replaced, the window's
// canvas size, the check marks, the log, the line chooser and the Info table
// follow, and the canvases repaint. Otherwise neither the model nor the
// window has changed.
OpenResult OpenBinaryStream(const std::uint8_t* data, std::size_t size,
                            std::string_view fileName, ModelState& m, ModelObserver& observer);

// Reads the file at path and opens it as OpenBinaryStream does.
OpenResult OpenModelFile(const std::string& path, ModelState& m, ModelObserver& observer);

}  // namespace qd
