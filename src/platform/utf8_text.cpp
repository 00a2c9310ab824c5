#include "platform/utf8_text.h"

#include <cstdint>

namespace qd {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The number of bytes of the well-formed sequence that starts at text[i], or
// 0 when none does; then *bad is how many bytes make its maximal ill-formed
// subpart (at least 1).
std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t* bad) {
  const auto b0 = static_cast<std::uint8_t>(text[i]);
  std::size_t need;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    if (b0 == 0xE0) lo = 0xA0;   // no overlong forms
    if (b0 == 0xED) hi = 0x9F;   // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    if (b0 == 0xF0) lo = 0x90;   // no overlong forms
    if (b0 == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
  } else {
    *bad = 1;
    return 0;
  }
  std::size_t k = 1;
  for (; k < need && i + k < text.size(); ++k) {
    const auto b = static_cast<std::uint8_t>(text[i + k]);
    const std::uint8_t low = k == 1 ? lo : 0x80;
    const std::uint8_t high = k == 1 ? hi : 0xBF;
    if (b < low || b > high) break;
  }
  if (k == need) return need;
  *bad = k;
  return 0;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII, the common case, are copied at once.
    std::size_t j = i;
    while (j < text.size() && static_cast<std::uint8_t>(text[j]) < 0x80) ++j;
    out.append(text.data() + i, j - i);
    i = j;
    if (i >= text.size()) break;
    std::size_t bad = 0;
    const std::size_t n = SequenceLength(text, i, &bad);
    if (n > 0) {
      out.append(text.data() + i, n);
      i += n;
    } else {
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (static_cast<std::uint8_t>(utf8[i]) < 0x80) {
      ++units;
      ++i;
      continue;
    }
    std::size_t bad = 0;
    const std::size_t n = SequenceLength(utf8, i, &bad);
    if (n == 0) {
      ++units;  // one ill-formed byte
      ++i;
    } else {
      units += n == 4 ? 2 : 1;  // four bytes encode a character beyond the basic plane
      i += n;
    }
  }
  return units;
}

}  // namespace qd
