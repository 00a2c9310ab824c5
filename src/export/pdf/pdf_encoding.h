#pragma once
// The one-byte codes text is written in. The program's text is UTF-8; the
// standard text fonts show Windows-1252 (WinAnsiEncoding) and the Symbol font
// its own codes, which hold the Greek letters the program's labels use.

#include <string>
#include <string_view>
#include <vector>

namespace qd::pdf {

// The code of a character in WinAnsiEncoding, or -1 when it has none.
int WinAnsiCode(char32_t c);
// The code of a character in the Symbol font's encoding (Greek letters and a
// few mathematical signs), or -1.
int SymbolCode(char32_t c);

// The characters of UTF-8 text; an ill-formed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// A run of text in one font: codes for the text font, or for Symbol.
struct TextRun {
  bool symbol = false;
  std::string codes;
};

// Splits a line into runs: characters the text font can show (WinAnsi when
// winAnsi, otherwise the text's own bytes below 128), Greek letters in Symbol
// runs, and '?' for anything else. A line without Greek is one run.
std::vector<TextRun> SplitRuns(std::string_view utf8, bool winAnsi, bool symbolFont);

}  // namespace qd::pdf
