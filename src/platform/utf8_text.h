#pragma once
// UTF-8 checks for text that comes from files.

#include <string>
#include <string_view>

namespace qd {

// The text with every ill-formed sequence replaced by U+FFFD, one replacement
// per maximal ill-formed subpart (the usual practice of UTF-8 decoders), so
// that well-formed characters around a damaged one come through unchanged.
std::string ValidUtf8(std::string_view bytes);

}  // namespace qd
