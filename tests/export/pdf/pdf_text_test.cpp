// Text: font objects and their names, the UTF-8 text as the fonts' codes,
// measurement and wrapped paragraphs.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "export/pdf/pdf_encoding.h"
#include "export/pdf/pdf_file.h"
#include "export/pdf/pdf_objects.h"
#include "export/pdf/pdf_test_support.h"
#include "support/temp_dir.h"

namespace qd {
namespace {

using test::RunTool;

// Registers one font on an otherwise empty document and returns body object 6; the resources
// object takes 5, so 6 is the first resource registered.
std::string FontText(const std::string& name, bool bold, bool italic) {
  pdfFile doc(100, 100);
  doc.catalogDictionary->getFontReferenceName(name, bold, italic);
  doc.data();
  return doc.bodyObjects[6]->getData();
}

// The requested family is matched without regard to case ("times", "HELVETICA"), and the two flags
// choose the style suffix: Times takes Italic where Helvetica and Courier take Oblique, and Times
// alone takes Roman when plain.
TEST(PdfFonts, StandardNamesByFamilyAndStyle) {
  const struct {
    const char* requested;
    bool bold, italic;
    const char* base;
  } cases[] = {
      {"times", true, true, "Times-BoldItalic"},     {"HELVETICA", false, false, "Helvetica"},
      {"Times", false, false, "Times-Roman"},        {"Times", false, true, "Times-Italic"},
      {"Helvetica", true, false, "Helvetica-Bold"},  {"Helvetica", false, true, "Helvetica-Oblique"},
      {"Courier", true, true, "Courier-BoldOblique"}, {"Courier", false, false, "Courier"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FontText(c.requested, c.bold, c.italic),
              std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + c.base +
                  " /Encoding /WinAnsiEncoding >>")
        << c.requested;
  // Symbol and Zapf Dingbats get no /Encoding entry and ignore the style flags, so bold Symbol is
  // still plain /Symbol.
  EXPECT_EQ(FontText("Symbol", true, false), "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>");
  EXPECT_EQ(FontText("Zapf Dingbats", false, true), "<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>");
  // Base-font names and other families take the long form.
  for (const char* other : {"ZapfDingbats", "Times-Roman", "Times New Roman", ""})
    EXPECT_NE(FontText(other, false, false).find("/FirstChar 0 /LastChar 255"), std::string::npos) << other;
}

// A family outside the standard set is written as TrueType, with its descriptor (object 7) and
// widths array (object 8) created after the font object.
TEST(PdfFonts, FontOutsideTheFourteen) {
  pdfFile doc(100, 100);
  doc.textFont = "Palatino Linotype";
  doc.textSize = 12;
  doc.drawString("x", 0, 50);
  doc.data();
  pdfFontObject& font = static_cast<pdfFontObject&>(*doc.bodyObjects[6]);
  // The blank in the family name is written as the name escape #20.
  EXPECT_EQ(font.getData(),
            "<< /Type /Font /Subtype /TrueType /BaseFont /Palatino#20Linotype /FirstChar 0 /LastChar 255 "
            "/Widths 8 0 R /FontDescriptor 7 0 R /Encoding /WinAnsiEncoding >>");
  EXPECT_EQ(doc.bodyObjects[7]->getData(),
            "<< /Type /FontDescriptor /FontName /Palatino#20Linotype /Flags 32 /FontBBox [0 0 0 0] "
            "/MissingWidth 255 /StemV 0 /StemH 0 /CapHeight 0 /XHeight 0 /Ascent 0 /Descent 0 "
            "/Leading 0 /MaxWidth 0 /AvgWidth 0 /ItalicAngle 0 >>");
  // Exactly LastChar - FirstChar + 1 widths.
  const std::string widths = doc.bodyObjects[8]->getData();
  // 256 widths inside "[ ... ]" give 1 + 255 + 1 = 257 blanks, one entry for each code 0 to 255.
  EXPECT_EQ(std::count(widths.begin(), widths.end(), ' '), 257);

  // The fragment is parsed rather than copied: per the next checks, /SubType still sets /Subtype,
  // and /FirstChar 31.9 becomes 31.
  doc.setFontData("/SubType /Type1 /FirstChar 31.9 /LastChar 126");
  doc.setFontWidths("/Widths [ 250 333  500 ]");
  doc.setFontDescriptor("/Ascent 718 /FontBBox [ -166 -225 1000 931 ] /Descent -207");
  doc.data();
  EXPECT_NE(font.getData().find("/Subtype /Type1 /BaseFont /Palatino#20Linotype /FirstChar 31 /LastChar 126"),
            std::string::npos);
  const std::string w = doc.bodyObjects[8]->getData();
  // The double blank between 333 and 500 counts as an empty entry, which is written as 0.
  EXPECT_EQ(w.substr(0, 16), "[ 250 333 0 500 ");
  // The array holds LastChar - FirstChar + 1 = 96 entries, so 97 blanks including the two
  // brackets, however few widths were given.
  EXPECT_EQ(std::count(w.begin(), w.end(), ' '), 126 - 31 + 1 + 1);
  const std::string d = doc.bodyObjects[7]->getData();
  // The box is rewritten without inner padding, and Ascent, Descent and Leading keep the
  // descriptor's own order, not the order of the given text.
  EXPECT_NE(d.find("/FontBBox [-166 -225 1000 931]"), std::string::npos);
  EXPECT_NE(d.find("/Ascent 718 /Descent -207 /Leading 0"), std::string::npos);
  // Delimiters, the blank, # and % each become # and two hex digits.
  EXPECT_EQ(pdf::encodeName("A/b(c) #%"), "A#2Fb#28c#29#20#23#25");
}

// The value is the sum of the PDF flag bits; the nonsymbolic bit 32 appears only while isSymbolic
// is false. Fixed pitch plus italic gives 1 + 64 + 32 = 97.
TEST(PdfFonts, DescriptorFlags) {
  pdfFile doc(10, 10);
  pdfFontDescriptorObject d(&doc);
  EXPECT_EQ(d.constructFlags(), "32");
  d.isSymbolic = true;
  EXPECT_EQ(d.constructFlags(), "4");
  d.isSymbolic = false;
  d.isFixedPitch = d.isItalic = true;
  EXPECT_EQ(d.constructFlags(), "97");
  d.isSerif = d.isSymbolic = d.isScript = d.isAllCap = d.isSmallCap = d.isForceBold = true;
  EXPECT_EQ(d.constructFlags(), std::to_string(1 + 2 + 4 + 8 + 64 + 65536 + 131072 + 262144));
}

// Seven body objects means these setters registered Helvetica but added no descriptor or widths
// object for it.
TEST(PdfFonts, SettersOnAStandardFontChangeNothing) {
  pdfFile doc(100, 100);
  doc.setFontDescriptor("Helvetica", "/Ascent 1");
  doc.setFontWidths("Helvetica", "[ 1 2 ]");
  doc.data();
  EXPECT_EQ(doc.bodyObjects.size(), 7u);  // the resources object and one font
  // setData reaches every font, but a standard font's dictionary shows none
  // of its values: it stays Type1 with or without a subtype in the text.
  doc.setFontData("Helvetica", "/FirstChar 32 /LastChar 126");
  // Even a /SubType /TrueType fragment leaves Symbol a Type1 font; this call also registers
  // Symbol, as object 7.
  doc.setFontData("Symbol", "/SubType /TrueType /FirstChar 32");
  doc.data();
  EXPECT_EQ(doc.bodyObjects[6]->getData(),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  EXPECT_EQ(doc.bodyObjects[7]->getData(), "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>");
}

// Image names and font names are counted separately, in order of first request. Each image request
// makes a new name even for an identical picture, while a font is reused for the same name and
// style flags.
TEST(PdfResources, NamesAndMatching) {
  pdfFile doc(100, 100);
  pdfCatalogObject& cat = *doc.catalogDictionary;
  EXPECT_EQ(cat.getImageReferenceName(pdfPicture::Filled(2, 2, 0), 0, 0, 2, 2), "Im1");
  EXPECT_EQ(cat.getFontReferenceName("Helvetica", false, false), "F1");
  EXPECT_EQ(cat.getFontReferenceName("Helvetica", false, false), "F1");
  // Matched on the name asked for: bold Times is one font however often drawn.
  EXPECT_EQ(cat.getFontReferenceName("Times", true, false), "F2");
  EXPECT_EQ(cat.getFontReferenceName("times", true, false), "F2");
  EXPECT_EQ(cat.getFontReferenceName("Times", false, false), "F3");
  EXPECT_EQ(cat.getFontReferenceName("Palatino", false, false), "F4");
  EXPECT_EQ(cat.getFontReferenceName("PALATINO", false, false), "F4");
  EXPECT_EQ(cat.getFontReferenceName("Palatino", true, false), "F5");
  EXPECT_EQ(cat.getImageReferenceName(pdfPicture::Filled(2, 2, 0), 0, 0, 2, 2), "Im2");
  doc.data();
  // Resources object 5, image 6, fonts 7, 8, 9, 10 (+ descriptor 11, widths 12), 13 (+14, 15), image 16.
  EXPECT_EQ(doc.page()->getResources()->getData(),
            "<< /Font << /F1 7 0 R /F2 8 0 R /F3 9 0 R /F4 10 0 R /F5 13 0 R >> "
            "/XObject << /Im1 6 0 R /Im2 16 0 R >> >>");
  // The page dictionary points at the one resources object.
  EXPECT_NE(doc.data().find("/Resources 5 0 R"), std::string::npos);

  pdfFile empty(10, 10);
  // A resources object holding nothing still writes a dictionary, an empty one.
  pdfResourcesObject res(&empty);
  EXPECT_EQ(res.getData(), "<< >>");
}

// A thousand strings in the same font and style still leave seven body objects: resources and a
// single font.
TEST(PdfResources, ThousandLabelsOneFontObject) {
  pdfFile doc(500, 500);
  doc.textFont = "Times";
  doc.bold = true;
  doc.textSize = 9;
  for (int i = 0; i < 1000; ++i) doc.drawString(std::to_string(i), 10, 10 + i % 400);
  EXPECT_EQ(doc.bodyObjects.size(), 7u);
}

TEST(PdfText, Utf8BecomesTheFontsCodes) {
  // "a" keeps its byte and a character with a code in the font becomes that one byte; the last
  // character has none and becomes "?".
  const auto runs = pdf::SplitRuns("a\xC3\xA9\xE2\x80\x9C\xE2\x82\xAC\xE4\xB8\x80", true, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].codes, "a\xE9\x93\x80?");
  // Greek letters are split into runs of their own, flagged symbol and written with Symbol codes,
  // so this string gives three alternating runs.
  const auto greek = pdf::SplitRuns("\xCE\xBB = 2 \xCF\x88\xCE\xB3", true, false);
  ASSERT_EQ(greek.size(), 3u);
  EXPECT_TRUE(greek[0].symbol);
  EXPECT_EQ(greek[0].codes, "l");
  EXPECT_EQ(greek[1].codes, " = 2 ");
  EXPECT_EQ(greek[2].codes, "yg");
  // A sequence cut short becomes "?" rather than being dropped.
  EXPECT_EQ(pdf::SplitRuns("\xC3", true, false)[0].codes, "?");  // a broken sequence
}

// The y given counts down from the top: on a 792-point page, y 100 puts the first baseline at 792
// - 100 = 692, and the next line sits one textHeight lower.
TEST(PdfText, DrawStringLinesAndGreek) {
  pdfFile doc(100, 792);
  doc.textFont = "Helvetica";
  doc.textSize = 12;
  doc.drawString("a\nb", 10, 100);
  const float h = doc.textHeight();
  const std::string s = doc.page()->contents->compileContentsStream();
  EXPECT_NE(s.find("1 0 0 1 10 692 Tm"), std::string::npos);
  EXPECT_NE(s.find("1 0 0 1 10 " + pdf::fs(692 - h) + " Tm"), std::string::npos);
  // Both lines share one font, so the body holds resources plus that font.
  EXPECT_EQ(doc.bodyObjects.size(), 7u);

  pdfFile greek(300, 100);
  greek.textFont = "Helvetica";
  greek.textSize = 10;
  greek.drawString("\xCE\xBB" "1", 20, 50);
  const std::string g = greek.page()->contents->compileContentsStream();
  // Helvetica was registered first as F1, so the lambda's Symbol run is drawn with F2 at the
  // starting x.
  EXPECT_NE(g.find("/F2 10 Tf\n1 0 0 1 20 50 Tm"), std::string::npos) << g;
  EXPECT_NE(g.find("(l)Tj"), std::string::npos);
  // "1" follows the lambda at the lambda's width in the Symbol font.
  pdfTextStyle symbol{"Symbol", 10, false, false, false};
  // The following run's x is the start plus the lambda's width taken from Symbol's metrics.
  const float after = static_cast<float>(20 + pdfStandardFontMetrics()->stringWidth(symbol, "\xCE\xBB"));
  EXPECT_NE(g.find("/F1 10 Tf\n1 0 0 1 " + pdf::fs(after) + " 50 Tm"), std::string::npos) << g;
}

// A run after another is placed at the widths the file declares for the
// font that draws the run before: a font outside the fourteen declares its
// widths object's entries (255 for codes it gives none), whatever the
// measurer makes of its name; Symbol its built-in metrics.
TEST(PdfText, GreekRunsFollowTheDeclaredWidths) {
  // Collects, in order, the x of every text matrix set on baseline 50.
  const auto tm = [](const std::string& stream) {
    std::vector<std::string> xs;
    const std::regex re("1 0 0 1 ([-0-9.]+) 50 Tm");
    for (auto it = std::sregex_iterator(stream.begin(), stream.end(), re); it != std::sregex_iterator(); ++it)
      xs.push_back((*it)[1]);
    return xs;
  };
  const double lambda = pdfStandardFontMetrics()->stringWidth({"Symbol", 10, false, false, false}, "\xCE\xBB");
  pdfFile doc(300, 100);
  doc.textFont = "Palatino";
  doc.textSize = 10;
  // Palatino has no widths of its own, so each missing code counts 255/1000 of size 10, 2.55
  // points: "ab " moves the lambda to 20 + 7.65.
  doc.drawString("ab \xCE\xBB" "c", 20, 50);  // "ab " three missing widths, then lambda, then "c"
  EXPECT_EQ(tm(doc.page()->contents->compileContentsStream()),
            (std::vector<std::string>{"20", pdf::fs(static_cast<float>(20 + 3 * 2.55)),
                                      pdf::fs(static_cast<float>(20 + 3 * 2.55 + lambda))}));

  // Widths the client gave, from its first character on.
  pdfFile given(300, 100);
  given.textFont = "Palatino";
  given.textSize = 10;
  // FirstChar 97 with two widths covers "a" and "b": 5 + 6 points at size 10 put the lambda at 31,
  // and nothing follows it.
  given.setFontData("/FirstChar 97 /LastChar 98");
  given.setFontWidths("[ 500 600 ]");
  given.drawString("ab\xCE\xBB", 20, 50);
  EXPECT_EQ(tm(given.page()->contents->compileContentsStream()),
            (std::vector<std::string>{"20", "31"}));
}

TEST(PdfText, StandardMetrics) {
  const auto m = pdfStandardFontMetrics();
  // Widths are per 1000 units of the size: Helvetica "a" is 556, so 5.56 at 10; bold Courier "abc"
  // is 3 x 600, so 18.
  EXPECT_DOUBLE_EQ(m->stringWidth({"Helvetica", 10, false, false, false}, "a"), 5.56);
  EXPECT_DOUBLE_EQ(m->stringWidth({"Courier", 10, true, false, false}, "abc"), 18);
  EXPECT_DOUBLE_EQ(m->stringWidth({"Times-Roman", 1000, false, false, false}, "W"), 944);
  EXPECT_GT(m->stringWidth({"Helvetica", 10, true, false, false}, "a"),
            m->stringWidth({"Helvetica", 10, false, false, false}, "a") - 1e-9);
  // An unknown family is measured with Helvetica's widths.
  EXPECT_DOUBLE_EQ(m->stringWidth({"Unknown", 10, false, false, false}, "a"), 5.56);
  EXPECT_GT(m->textAscent({"Helvetica", 10, false, false, false}), 6.5);
  const double h = m->textHeight({"Helvetica", 10, false, false, false});
  EXPECT_GT(h, 10.5);
  EXPECT_LT(h, 12.5);
}

// Widths made up for exact wrapping: every character is 1 point wide.
class CharCounter final : public pdfTextMeasurer {
 public:
  // Records the style of the last measurement, so a test can see which font name and flag the
  // document passed in.
  double stringWidth(const pdfTextStyle& style, std::string_view utf8) const override {
    lastFont = style.font;
    lastBold = style.bold;
    return static_cast<double>(utf8.size());
  }
  double textAscent(const pdfTextStyle&) const override { return 8; }
  double textHeight(const pdfTextStyle&) const override { return 14; }
  mutable std::string lastFont;
  mutable bool lastBold = false;
};

// The text and baseline of each drawn line, and the height drawString reports; result keeps -1 if
// nothing sets it.
struct Wrapped {
  std::vector<std::string> lines;
  std::vector<std::string> baselines;
  float result = -1;
};

// Draws the text at (10, 100) within the given width, then reads each line back from the stream:
// the baseline from a Tm at x 10 and the text from the Tj two lines below it.
Wrapped Wrap(const std::string& text, float width, std::shared_ptr<const pdfTextMeasurer> m = nullptr) {
  pdfFile doc(500, 500);
  doc.setTextMeasurer(m ? m : std::make_shared<CharCounter>());
  doc.textFont = "Helvetica";
  doc.textSize = 10;
  Wrapped w;
  doc.drawString(text, 10, 100, width, w.result);
  const std::string s = doc.page()->contents->compileContentsStream();
  // The text group stops at the first ')', so these cases hold no parentheses.
  const std::regex text_re("1 0 0 1 10 ([0-9.]+) Tm\n[^\n]*\n[^\n]*\n\\(([^)]*)\\)Tj");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), text_re); it != std::sregex_iterator(); ++it) {
    w.baselines.push_back((*it)[1]);
    w.lines.push_back((*it)[2]);
  }
  return w;
}

TEST(PdfWrap, ParagraphsWithExactWidths) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* text;
    float width;
    Lines lines;
  } cases[] = {
      {"A B C", 4.5f, {"A B", "C"}},             // " A" 2, "A B" 3, "A B C" 5
      {"A B C", 3, {"A", "B", "C"}},            // "A B" exactly 3 is full
      {"aa bb", 1, {"aa", "bb"}},               // narrower than any word: one a line
      {"a  b", 10, {"a  b"}},                   // two blanks kept through the empty word
      {"one\ntwo", 100, {"one", "two"}},        // a line feed starts a paragraph
      {"a\n\nb", 100, {"a", "", "b"}},          // an empty paragraph is an empty line
      {"   ", 100, {""}},                       // blanks only: one empty line
      {"", 100, {""}},
  };
  for (const auto& c : cases) {
    const Wrapped w = Wrap(c.text, c.width);
    EXPECT_EQ(w.lines, c.lines) << c.text << " at " << c.width;
  }
  const Wrapped three = Wrap("a\nb\nc", 100);
  // Baselines fall one textHeight (14) apart from 500 - 100 = 400, and the reported height is the
  // span below the first line: 2 x 14 = 28, and 0 for a single line.
  EXPECT_EQ(three.baselines, (std::vector<std::string>{"400", "386", "372"}));
  EXPECT_EQ(three.result, 28);
  EXPECT_EQ(Wrap("a", 100).result, 0);
}

// Every character a point wide, less a sliver that a 32-bit float cannot hold.
class JustUnder final : public pdfTextMeasurer {
 public:
  double stringWidth(const pdfTextStyle&, std::string_view utf8) const override {
    return static_cast<double>(utf8.size()) - 1e-7;
  }
  double textAscent(const pdfTextStyle&) const override { return 8; }
  double textHeight(const pdfTextStyle&) const override { return 14; }
};

TEST(PdfWrap, WidthJustUnderTheLimitStillFits) {
  // "A B" measures 3 - 1e-7, narrower than 3: it is one line.
  EXPECT_EQ(Wrap("A B C", 3, std::make_shared<JustUnder>()).lines,
            (std::vector<std::string>{"A B", "C"}));
}

// "The quick" at 42.8 fits under 60 while "The quick brown" at 70.6 does not, so the break falls
// after "quick".
TEST(PdfWrap, WithStandardMetrics) {
  // Helvetica 10: "The quick" is 42.8 wide, "The quick brown" 70.6.
  const Wrapped w = Wrap("The quick brown fox", 60, pdfStandardFontMetrics());
  EXPECT_EQ(w.lines, (std::vector<std::string>{"The quick", "brown fox"}));
}

// While wrapping, the measurer receives the font name as written with bold false; the document's
// own stringWidth passes family Helvetica with bold true.
TEST(PdfWrap, MeasuresTheWholeFontNameWithTheFlags) {
  auto counter = std::make_shared<CharCounter>();
  pdfFile doc(100, 100);
  doc.setTextMeasurer(counter);
  doc.textFont = "Helvetica-Bold";
  doc.drawString("a b", 0, 0, 50);
  EXPECT_EQ(counter->lastFont, "Helvetica-Bold");
  EXPECT_FALSE(counter->lastBold);
  doc.stringWidth("x");  // the metrics split the style off the family
  EXPECT_EQ(counter->lastFont, "Helvetica");
  EXPECT_TRUE(counter->lastBold);
}

class PdfTextTools : public test::TempDirTest {};

// Writes escapes, curly quotes, bold Times with Greek, a font outside the standard set, and a
// Greek letter inside a word, then reads the file back with pdftotext, pdffonts, qpdf and
// pdftoppm.
TEST_F(PdfTextTools, PdftotextAndPdffontsReadWhatWasWritten) {
  pdfFile doc(400, 300);
  doc.textFont = "Helvetica";
  doc.textSize = 12;
  doc.drawString("Paren (a) \\ back \xE2\x80\x9Cquoted\xE2\x80\x9D caf\xC3\xA9", 20, 40);
  doc.textFont = "Times";
  doc.bold = true;
  doc.drawString("\xCE\xBB" "1 and \xCF\x88", 20, 80);
  doc.bold = false;
  doc.textFont = "Palatino Linotype";
  doc.drawString("Other font", 20, 120);
  // A reader puts the Greek letter where the writer placed it, after the
  // widths the file declares for the run before: no gap, no overlap, so the
  // run and the letter read as one word.
  doc.drawString("Wm\xCE\xBBWm", 20, 160);
  const std::string path = Path("text.pdf");
  ASSERT_TRUE(test::WriteBytes(path, doc.data()));
  // With -layout the reader keeps positions, so "Wm", the lambda and "Wm" read as one word only if
  // each run starts exactly where the previous one ends.
  const test::ToolResult text = RunTool("pdftotext -layout '" + path + "' -");
  ASSERT_EQ(text.status, 0) << text.output;
  EXPECT_NE(text.output.find("Paren (a) \\ back \xE2\x80\x9Cquoted\xE2\x80\x9D caf\xC3\xA9"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("\xCE\xBB"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("\xCF\x88"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Other font"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Wm\xCE\xBBWm"), std::string::npos) << text.output;
  // RunTool merges standard error into the output, so a poppler message containing "Syntax" would
  // show up here.
  EXPECT_EQ(text.output.find("Syntax"), std::string::npos) << text.output;

  const test::ToolResult fonts = RunTool("pdffonts '" + path + "'");
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Helvetica +Type 1 +WinAnsi")));
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Times-Bold +Type 1 +WinAnsi")));
  // The pattern accepts either encoding label for Symbol.
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Symbol +Type 1 +(Builtin|Symbol)"))) << fonts.output;
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex("Palatino Linotype +TrueType +WinAnsi")))
      << fonts.output;
  EXPECT_EQ(fonts.output.find("Syntax"), std::string::npos) << fonts.output;

  const test::ToolResult check = RunTool("qpdf --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
  const test::ToolResult render = RunTool("pdftoppm -r 20 '" + path + "' '" + Path("t") + "'");
  EXPECT_EQ(render.status, 0);
  // An empty output means pdftoppm printed nothing on either stream while rendering.
  EXPECT_EQ(render.output, "") << "poppler complained: " << render.output;
}

// PDF names may not hold a NUL byte, not even as #00: it is dropped.
TEST_F(PdfTextTools, FontNameWithANulByte) {
  pdfFile doc(200, 100);
  // Nine bytes with a NUL inside; the written names must come out as "Palatino", with no #00
  // escape.
  doc.textFont = std::string("Pala\0tino", 9);
  doc.textSize = 12;
  doc.drawString("x", 10, 50);
  const std::string bytes = doc.data();
  EXPECT_NE(bytes.find("/BaseFont /Palatino "), std::string::npos);
  EXPECT_NE(bytes.find("/FontName /Palatino "), std::string::npos);
  EXPECT_EQ(bytes.find("#00"), std::string::npos);
  const std::string path = Path("nul.pdf");
  ASSERT_TRUE(test::WriteBytes(path, bytes));
  const test::ToolResult check = RunTool("qpdf --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
}

}  // namespace
}  // namespace qd
