#pragma once
// Whether a PDF file was written whole. A writer whose writes the disk
// refused part-way, without saying so, leaves a file that is cut short, or
// that lacks a stretch in its middle while the end was still written. The
// file's own index tells both: its last lines point at the cross-reference
// table, and the table at every object, by byte offsets the writer counted
// as it went; a stretch that is missing puts them off.

#include <string_view>

namespace qd {

// True when the bytes start as a PDF file does and end as a whole one does:
// "startxref", the offset of the cross-reference section and "%%EOF" close
// the file, and the offset leads either to a table ("xref") whose every
// object in use is found at its offset and whose trailer dictionary, naming
// the size and the root, fills the room up to "startxref", or to a
// cross-reference stream object, whose compressed entries are not followed.
bool IsWholePdf(std::string_view bytes);

}  // namespace qd
