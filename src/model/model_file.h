#pragma once
// The model file (".qndl"): a flat little-endian record of the model, the
// menu check marks, the plot canvas size and the Info log.
//
// Writing makes the file's exact bytes from the state and the window; saving
// puts them on disk atomically. Opening reads a whole file into a scratch
// copy, checks every count against the limits and against the bytes that are
// left, and only when the file is complete and sound replaces the stored
// parts of the model and updates the window. A refused or damaged file
// changes nothing at all.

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
