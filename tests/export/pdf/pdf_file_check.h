#pragma once
// What every file the PDF writer makes must be, checked without a PDF reader
// so that the fuzzer can ask it of thousands of files a second: the
// cross-reference table holds the offset of each of its objects, and every
// number in the dictionaries and in the page content lies within the range
// every reader accepts (PDF's integer limit, which the writer holds its real
// numbers to as well).

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "export/pdf/pdf_syntax.h"
#include "platform/text_compare.h"

namespace qd::test {

inline constexpr double kPdfNumberLimit = 2147483647.0;

namespace pdf_check {

using pdf::IsBlank;
using pdf::IsDelimiter;
using pdf::IsDigit;

// A PDF number: an optional sign, digits with at most one point, at least
// one digit, no exponent.
inline bool NumberSyntax(std::string_view token) {
  std::size_t i = token.front() == '+' || token.front() == '-' ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < token.size(); ++i) {
    if (IsDigit(token[i])) ++digits;
    else if (token[i] == '.') ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

// The first bad number in PDF tokens (dictionary or content stream text),
// skipping strings, names and keywords; empty when there is none.
inline std::string NumberFault(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c == '(') {  // a literal string: nested parentheses, backslash escapes
      int depth = 0;
      for (; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) break;
      }
      if (depth != 0) return "an unterminated string";
      ++i;
    } else if (c == '<' && i + 1 < text.size() && text[i + 1] != '<') {  // a hexadecimal string
      const std::size_t end = text.find('>', i);
      if (end == std::string_view::npos) return "an unterminated hexadecimal string";
      i = end + 1;
    } else if (c == '%') {
      while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
    } else if (IsDelimiter(c)) {
      ++i;
      if (c == '/')  // a name: its characters up to the next blank or delimiter
        while (i < text.size() && !IsBlank(text[i]) && !IsDelimiter(text[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < text.size() && !IsBlank(text[i]) && !IsDelimiter(text[i])) ++i;
      const std::string_view token = text.substr(start, i - start);
      if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
        if (!NumberSyntax(token)) return "the number " + std::string(token) + " is malformed";
        const double value = std::strtod(std::string(token).c_str(), nullptr);
        if (!(std::fabs(value) <= kPdfNumberLimit)) return "the number " + std::string(token) + " is out of range";
      } else if (EqualsIgnoreCase(token, "nan") || EqualsIgnoreCase(token, "inf")) {
        return "a number written as " + std::string(token);
      }
    }
  }
  return {};
}

// The decimal number at the start of text, or -1.
inline long long Decimal(std::string_view text) {
  long long value = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]) && i < 18; ++i) value = value * 10 + (text[i] - '0');
  return i == 0 ? -1 : value;
}

}  // namespace pdf_check

// The first fault of a PDF file as the writer makes it, or the empty text.
inline std::string PdfFileFault(std::string_view pdf) {
  using namespace pdf_check;
  if (pdf.substr(0, 7) != "%PDF-1.") return "no PDF header";
  const std::size_t startxref = pdf.rfind("startxref\n");
  if (startxref == std::string_view::npos) return "no startxref";
  const long long xrefAt = Decimal(pdf.substr(startxref + 10));
  if (xrefAt < 0 || static_cast<std::size_t>(xrefAt) >= pdf.size() ||
      pdf.substr(static_cast<std::size_t>(xrefAt), 7) != "xref\n0 ")
    return "startxref does not point at the cross-reference table";
  const std::size_t table = static_cast<std::size_t>(xrefAt) + 7;
  const long long size = Decimal(pdf.substr(table));
  if (size < 1) return "no entry count in the cross-reference table";
  const std::size_t entries = pdf.find('\n', table) + 1;
  if (entries == 0 || pdf.substr(entries, 20) != "0000000000 65535 f \n") return "no free entry 0";
  if (pdf.find("/Size " + std::to_string(size) + "\n", entries) == std::string_view::npos)
    return "the trailer's /Size differs from the table";
  for (long long n = 1; n < size; ++n) {
    const std::string_view entry = pdf.substr(entries + 20 * static_cast<std::size_t>(n), 20);
    if (entry.size() != 20 || entry.substr(10) != " 00000 n \n") return "entry " + std::to_string(n) + " is malformed";
    const long long offset = Decimal(entry);
    const std::string head = std::to_string(n) + " 0 obj ";
    if (offset < 0 || static_cast<std::size_t>(offset) >= static_cast<std::size_t>(xrefAt) ||
        pdf.compare(static_cast<std::size_t>(offset), head.size(), head) != 0)
      return "entry " + std::to_string(n) + " does not point at its object";

    // The object's dictionary, and the content of its stream unless it is
    // an image's samples.
    const std::size_t begin = static_cast<std::size_t>(offset) + head.size();
    const std::size_t endobj = pdf.find(" endobj\n", begin);
    const std::size_t stream = pdf.find(" stream\n", begin);
    std::string fault;
    if (stream != std::string_view::npos && stream < endobj) {
      const std::string_view dictionary = pdf.substr(begin, stream - begin);
      const std::size_t lengthAt = dictionary.find("/Length ");
      const long long length = lengthAt == std::string_view::npos ? -1 : Decimal(dictionary.substr(lengthAt + 8));
      const std::size_t data = stream + 8;
      if (length < 0 || pdf.substr(data + static_cast<std::size_t>(length), 19) != "\nendstream\n endobj\n")
        return "object " + std::to_string(n) + ": /Length is not the stream's length";
      fault = NumberFault(dictionary);
      if (fault.empty() && dictionary.find("/Subtype /Image") == std::string_view::npos)
        fault = NumberFault(pdf.substr(data, static_cast<std::size_t>(length)));
    } else {
      if (endobj == std::string_view::npos) return "object " + std::to_string(n) + " has no endobj";
      fault = NumberFault(pdf.substr(begin, endobj - begin));
    }
    if (!fault.empty()) return "object " + std::to_string(n) + ": " + fault;
  }
  return {};
}

}  // namespace qd::test
