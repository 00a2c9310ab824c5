#include "platform/utf8_text.h"

#include <gtest/gtest.h>

namespace qd {
namespace {

TEST(ValidUtf8, KeepsWellFormedTextAndReplacesEachBrokenPart) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"\xC2\xB0\xCE\xBB\xCE\xB3", "\xC2\xB0\xCE\xBB\xCE\xB3"},   // °λγ
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"},  // € and a four-byte one
      {"a\xFF" "b", "a" + r + "b"},                  // a byte that never starts a character
      {"\x80\x80", r + r},                           // stray continuation bytes, one each
      {"\xCE", r},                                    // cut off at the end
      {"\xE2\x82" "x", r + "x"},                      // cut off before a letter: one replacement
      {"\xC0\xAF", r + r},                            // overlong form
      {"\xE0\x80\xAF", r + r + r},                    // overlong three-byte form
      {"\xED\xA0\x80", r + r + r},                    // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},            // beyond U+10FFFF
      {"\xF0\x9F\x98", r},                            // three of four bytes
  };
  for (const Case& c : cases) EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
}

// The counts are those of a QString decoded from the same bytes: the log's
// spans are positions in a Qt text document.
TEST(Utf16Length, CountsUnitsAsQtDecodes) {
  struct Case {
    std::string in;
    std::size_t units;
  };
  const Case cases[] = {
      {"", 0},
      {"Start of Run\n", 13},
      {"\xC2\xB0\xCE\xBB", 2},    // °λ
      {"\xE2\x82\xAC", 1},        // €
      {"\xF0\x9F\x98\x80", 2},    // beyond the basic plane: a surrogate pair
      {"\x80\x80", 2},            // stray continuation bytes, one each
      {"\xE2\x82" "x", 3},        // cut off before a letter
      {"\xF0\x9F\x98", 3},        // three of four bytes
      {"\xE0\x80\x80", 3},        // overlong form
      {"\xED\xA0\x80", 3},        // a surrogate
      {"\xF4\x90\x80\x80", 4},    // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16Length(c.in), c.units) << c.in;
}

}  // namespace
}  // namespace qd
