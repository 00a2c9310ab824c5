#pragma once
// Fossil outlines from a text file: one "x<delimiter>y" vertex per line, an
// empty line between outlines. The whole file is read into a scratch list
// first; the model changes only once the file has been read and found usable.
// Then the outlines are scaled into half the plot canvas in their tighter
// direction, centred, and the circle, box and triangle are built around them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_state.h"
#include "model/observer.h"

namespace qd {

inline constexpr std::string_view kFossilDelimiterMessage =
    "File either does not have enought fields or does not use tab, space, or comma as a field "
    "delimiter. Can't read this file";
inline constexpr std::string_view kFossilNoExtentMessage =
    "Every vertex in this file lies at the same point, so the outlines have no size to scale. "
    "Can't read this file";
inline constexpr std::string_view kFossilTooLargeMessage =
    "The coordinates in this file are too large to scale. Can't read this file";
inline constexpr std::string_view kFossilBinaryMessage =
    "This file holds binary data (a model file or a picture, perhaps), not text with outlines. Can't "
    "read this file";
inline constexpr std::string_view kFossilTooManyVerticesMessage =
    "File has more than 10000000 vertices. Can't read this file";

inline constexpr std::int64_t kMaxFossilVertices = 10'000'000;
inline constexpr std::uint64_t kMaxFossilFileBytes = std::uint64_t{1} << 30;

// The outlines of a file, each with at least one vertex, in file order.
using FossilOutlineList = std::vector<std::vector<Vertex>>;

// Reads outline text. The delimiter is chosen from the first line: tab, else
// comma, else blank, whichever it holds. Every other non-empty line is a
// vertex: x and y are the lenient numbers of its first two fields (a missing
// or empty field reads 0). Empty lines end an outline; several in a row end
// it once, and empty lines at the end of the file add nothing. Lines may end
// in LF, CRLF or CR; a UTF-8 byte order mark before the first line is
// skipped. Returns false with the message for the user when the file cannot
// be read, also when it holds more than maxVertices vertices.
bool ParseFossilText(std::string_view text, FossilOutlineList& outlines, std::string& message,
                     std::int64_t maxVertices = kMaxFossilVertices);

struct ImportResult {
  bool ok = false;
  std::string message;  // for the user when the import was refused
};

// Reads the text and, when it holds usable outlines, makes them the model's
// outlines and rescales them into the plot canvas (box, circle and triangle
// around them, step history restarted, Plot > Fossil checked). A refused file
// changes nothing.
ImportResult ImportFossilText(std::string_view text, ModelState& m, ModelObserver& observer);

// Reads the file at path and imports it as ImportFossilText does.
ImportResult ImportFossilFile(const std::string& path, ModelState& m, ModelObserver& observer);

}  // namespace qd
