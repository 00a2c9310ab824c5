#pragma once
// The metrics of the fourteen standard fonts, as a table generated at build
// time from AFM files (see cmake/pdf_afm_widths.cpp), in 1/1000 of the size.

namespace qd::pdf {

struct StandardFontWidths {
  short ascent;     // top of 'd'
  short descent;    // bottom of 'p' (negative)
  short capHeight;
  short bbox[4];
  short widths[256];  // by code: WinAnsi for the text fonts, built-in for Symbol and Dingbats
};

// Times, Helvetica, Courier (each regular, italic, bold, bold italic), then
// Symbol and Zapf Dingbats.
extern const StandardFontWidths kStandardFontWidths[14];

// The table entry for a font name and style: a family ("Times"), a base-font
// name ("Times-BoldItalic") or another name, measured as Helvetica.
const StandardFontWidths& StandardFontFor(const char* name, bool bold, bool italic);

}  // namespace qd::pdf
