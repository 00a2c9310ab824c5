// Build-time tool: reads the AFM metrics of the fourteen standard PDF fonts
// (the metric-compatible URW base fonts) and writes a compact C++ table of
// advance widths by character code, so the program measures text without
// shipping or reading font files.
//
// usage: pdf_afm_widths OUTPUT.cpp AFM x 14
//   the AFM files in the order Times (regular, italic, bold, bold italic),
//   Helvetica (same four), Courier (same four), Symbol, Zapf Dingbats.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Glyph names of WinAnsiEncoding (Windows-1252) from code 32 to 255; "" where
// the code has no character.
const char* const kWinAnsi[224] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero",
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon",
    "less", "equal", "greater", "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft",
    "backslash", "bracketright", "asciicircum", "underscore", "grave", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y",
    "z", "braceleft", "bar", "braceright", "asciitilde", "",
    // 128
    "Euro", "", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "", "Zcaron", "", "",
    "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", "", "zcaron", "Ydieresis",
    // 160
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered",
    "macron", "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
    "periodcentered", "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter",
    "onehalf", "threequarters", "questiondown", "Agrave", "Aacute", "Acircumflex", "Atilde",
    "Adieresis", "Aring", "AE", "Ccedilla", "Egrave", "Eacute", "Ecircumflex", "Edieresis",
    "Igrave", "Iacute", "Icircumflex", "Idieresis", "Eth", "Ntilde", "Ograve", "Oacute",
    "Ocircumflex", "Otilde", "Odieresis", "multiply", "Oslash", "Ugrave", "Uacute", "Ucircumflex",
    "Udieresis", "Yacute", "Thorn", "germandbls", "agrave", "aacute", "acircumflex", "atilde",
    "adieresis", "aring", "ae", "ccedilla", "egrave", "eacute", "ecircumflex", "edieresis",
    "igrave", "iacute", "icircumflex", "idieresis", "eth", "ntilde", "ograve", "oacute",
    "ocircumflex", "otilde", "odieresis", "divide", "oslash", "ugrave", "uacute", "ucircumflex",
    "udieresis", "yacute", "thorn", "ydieresis"};

struct Glyph {
  int code = -1;
  int width = 0;
  int top = 0;
  int bottom = 0;
};

struct Font {
  std::map<std::string, Glyph> byName;
  std::map<int, Glyph> byCode;
  int capHeight = 0;
  int bbox[4] = {0, 0, 0, 0};
};

bool ReadAfm(const std::string& path, Font& font) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  bool inMetrics = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "StartCharMetrics") inMetrics = true;
    else if (key == "EndCharMetrics") inMetrics = false;
    else if (key == "CapHeight") words >> font.capHeight;
    else if (key == "FontBBox") words >> font.bbox[0] >> font.bbox[1] >> font.bbox[2] >> font.bbox[3];
    else if (inMetrics && key == "C") {
      // C code ; WX width ; N name ; B llx lly urx ury ;
      Glyph g;
      std::string name;
      words >> g.code;
      std::string token;
      while (words >> token) {
        if (token == "WX") words >> g.width;
        else if (token == "N") words >> name;
        else if (token == "B") {
          int llx = 0, urx = 0;
          words >> llx >> g.bottom >> urx >> g.top;
        }
      }
      if (!name.empty()) font.byName[name] = g;
      if (g.code >= 0) font.byCode[g.code] = g;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 16) {
    std::cerr << "usage: pdf_afm_widths OUTPUT.cpp and 14 AFM files\n";
    return 2;
  }
  std::ostringstream out;
  out << "// Generated at build time from the AFM metrics of the standard fonts.\n"
         "#include \"export/pdf/pdf_font_metrics.h\"\n\nnamespace qd::pdf {\n\n"
         "const StandardFontWidths kStandardFontWidths[14] = {\n";
  for (int f = 0; f < 14; ++f) {
    Font font;
    if (!ReadAfm(argv[2 + f], font)) {
      std::cerr << "pdf_afm_widths: cannot read " << argv[2 + f] << "\n";
      return 1;
    }
    const bool builtIn = f >= 12;  // Symbol and Zapf Dingbats keep their own codes
    int widths[256] = {};
    const Glyph* fallback = font.byName.count("space") ? &font.byName["space"] : nullptr;
    for (int code = 0; code < 256; ++code) {
      const Glyph* g = nullptr;
      if (builtIn) {
        auto it = font.byCode.find(code);
        if (it != font.byCode.end()) g = &it->second;
      } else if (code >= 32) {
        const std::string name = kWinAnsi[code - 32];
        auto it = font.byName.find(name);
        if (!name.empty() && it != font.byName.end()) g = &it->second;
      }
      widths[code] = g ? g->width : (code >= 32 && fallback ? fallback->width : 0);
    }
    // The AFM files state no ascender or descender: take the top of 'd' and
    // the bottom of 'p', as a reader of the page sees the text's extent.
    int ascent = font.bbox[3], descent = font.bbox[1];
    if (font.byName.count("d") && font.byName.count("p")) {
      ascent = font.byName["d"].top;
      descent = font.byName["p"].bottom;
    }
    out << "  {" << ascent << ", " << descent << ", " << font.capHeight << ", {" << font.bbox[0]
        << ", " << font.bbox[1] << ", " << font.bbox[2] << ", " << font.bbox[3] << "},\n   {";
    for (int code = 0; code < 256; ++code) out << widths[code] << (code == 255 ? "" : ",");
    out << "}},\n";
  }
  out << "};\n\n}  // namespace qd::pdf\n";
  // Written only when changed, so an unchanged table does not rebuild the core.
  const std::string text = out.str();
  {
    std::ifstream old(argv[1], std::ios::binary);
    std::ostringstream existing;
    existing << old.rdbuf();
    if (old && existing.str() == text) return 0;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << text;
  return file ? 0 : 1;
}
