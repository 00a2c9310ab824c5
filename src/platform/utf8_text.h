#pragma once
// UTF-8 checks for text that comes from files, and UTF-8 measured the way
// Qt's text counts it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qd {

// The text with every ill-formed sequence replaced by U+FFFD, one replacement
// per maximal ill-formed subpart (the usual practice of UTF-8 decoders), so
// that well-formed characters around a damaged one come through unchanged.
std::string ValidUtf8(std::string_view bytes);

// The number of UTF-16 code units of UTF-8 text (a character beyond the
// basic plane counts 2). Each byte of an ill-formed sequence counts one unit,
// as each becomes one replacement character when Qt decodes the text.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace qd
