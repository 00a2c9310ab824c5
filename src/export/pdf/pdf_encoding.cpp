/*
 * Turns UTF-8 text into the one-byte codes written in text operators. DecodeUtf8 yields code
 * points and replaces ill-formed bytes with U+FFFD. WinAnsiCode and SymbolCode look up a
 * character's code in the text font's and the Symbol font's encodings. SplitRuns uses both lookups
 * to cut a line into consecutive runs, one font per run, and pdfFile::writeTextLine draws those
 * runs one after another, advancing by each run's width.
 */
#include "export/pdf/pdf_encoding.h"

#include <algorithm>

namespace qd::pdf {

int WinAnsiCode(char32_t c) {
  // Printable ASCII and the upper Latin-1 block keep their own codes in WinAnsi. Control
  // characters fall through to -1, except tab, which is shown as a space.
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  switch (c) {
    case 0x20AC: return 0x80;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x017D: return 0x8E;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    case '\t': return ' ';
    default: return -1;
  }
}

int SymbolCode(char32_t c) {
  // Greek capitals and small letters in alphabet order, as the Symbol font
  // places them on the Latin keys.
  static const char kUpper[] = "ABGDEZHQIKLMNXOPR\0STUFCYW";  // U+0391..U+03A9 (U+03A2 unused)
  static const char kLower[] = "abgdezhqiklmnxoprVstufcyw";   // U+03B1..U+03C9 (U+03C2 final sigma)
  // The index is the offset from the first letter, so U+0391 reads kUpper[0]. U+03A2 is excluded
  // so the '\0' slot is never returned.
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return kUpper[c - 0x0391];
  if (c >= 0x03B1 && c <= 0x03C9) return kLower[c - 0x03B1];
  switch (c) {
    case 0x03D1: return 'J';   // theta symbol
    case 0x03D5: return 'j';   // phi symbol
    case 0x03D6: return 'v';   // pi symbol
    case 0x2212: return 0x2D;  // minus
    case 0x2264: return 0xA3;
    case 0x2265: return 0xB3;
    case 0x221E: return 0xA5;
    case 0x2192: return 0xAE;
    case 0x2248: return 0xBB;
    case 0x2260: return 0xB9;
    case 0x2202: return 0xB6;
    case 0x221A: return 0xD6;
    case 0x2211: return 0xE5;
    case 0x222B: return 0xF2;
    default: return -1;
  }
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      out += b;
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      out += 0xFFFD;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      // On a missing or wrong continuation byte, j stays on that byte, so it is read again as a
      // possible lead: E2 41 yields U+FFFD, then 'A'.
      if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    // Well-formed bytes that give an overlong value, a surrogate or a value past U+10FFFF are
    // replaced as a whole: ED A0 80 decodes to D800 and yields a single U+FFFD.
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += 0xFFFD;
      i = ok ? j : std::max(j, i + 1);
      continue;
    }
    out += c;
    i = j;
  }
  return out;
}

std::vector<TextRun> SplitRuns(std::string_view utf8, bool winAnsi, bool symbolFont) {
  std::vector<TextRun> runs;
  const auto add = [&runs](bool symbol, char code) {
    // Neighbouring characters of the same kind share a run, so a new run starts only where the
    // font switches.
    if (runs.empty() || runs.back().symbol != symbol) runs.push_back({symbol, {}});
    runs.back().codes += code;
  };
  for (char32_t c : DecodeUtf8(utf8)) {
    if (symbolFont) {
      // In a line set in Symbol, ASCII goes through unchanged, and every run is flagged non-symbol
      // because the line's own font already is Symbol.
      const int code = c < 0x80 ? static_cast<int>(c) : SymbolCode(c);
      add(false, static_cast<char>(code < 0 ? '?' : code));
      continue;
    }
    // Without WinAnsi only bytes below 128 count, so é (U+00E9) finds no Symbol code either and is
    // written as '?'.
    const int code = winAnsi ? WinAnsiCode(c) : (c < 0x80 ? static_cast<int>(c) : -1);
    if (code >= 0) {
      add(false, static_cast<char>(code));
      continue;
    }
    const int greek = SymbolCode(c);
    if (greek >= 0) {
      add(true, static_cast<char>(greek));
      continue;
    }
    add(false, '?');
  }
  // Empty text still gives one empty run, so callers can always read runs.front().
  if (runs.empty()) runs.push_back({false, {}});
  return runs;
}

}  // namespace qd::pdf
