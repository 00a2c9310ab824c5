#include "export/pdf/pdf_whole.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>

#include "export/pdf/pdf_syntax.h"

namespace qd {

namespace {

using pdf::IsBlank;
using pdf::IsDelimiter;
using pdf::IsDigit;

// Reads the bytes of a PDF from a position on.
class Reader {
 public:
  Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

  std::size_t at() const { return at_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }

  void SkipBlanks() {
    while (at_ < bytes_.size() && IsBlank(bytes_[at_])) ++at_;
  }
  // True for at least one blank, which it skips.
  bool Blanks() {
    const std::size_t from = at_;
    SkipBlanks();
    return at_ > from;
  }
  void Seek(std::size_t at) { at_ = at; }

  // A name ("/Root"), taken without its slash.
  bool Name(std::string_view& name) {
    if (at_ >= bytes_.size() || bytes_[at_] != '/') return false;
    const std::size_t from = ++at_;
    while (at_ < bytes_.size() && !IsBlank(bytes_[at_]) && !IsDelimiter(bytes_[at_])) ++at_;
    name = bytes_.substr(from, at_ - from);
    return true;
  }
  // Skips a value other than a number: a name, an array, a string or a
  // dictionary, with what nests in them. False when it does not close.
  bool SkipValue() {
    std::string_view name;
    if (Name(name)) return true;
    int depth = 0;
    do {
      if (at_ >= bytes_.size()) return false;
      const char c = bytes_[at_];
      if (c == '(') {  // a string: nested parentheses, backslash escapes
        int parens = 0;
        for (; at_ < bytes_.size(); ++at_) {
          if (bytes_[at_] == '\\') ++at_;
          else if (bytes_[at_] == '(') ++parens;
          else if (bytes_[at_] == ')' && --parens == 0) break;
        }
        if (parens != 0) return false;
        ++at_;
      } else if (Keyword("<<") || Keyword("[")) {
        ++depth;
      } else if (Keyword(">>") || Keyword("]")) {
        if (--depth < 0) return false;
      } else if (c == '<') {  // a hexadecimal string
        const std::size_t close = bytes_.find('>', at_);
        if (close == std::string_view::npos) return false;
        at_ = close + 1;
      } else if (depth == 0 && (IsBlank(c) || IsDelimiter(c))) {
        return false;  // a stray delimiter where a value belongs
      } else {
        // A keyword (true, false, null) or, within an array or a dictionary,
        // anything else, a byte at a time.
        do {
          ++at_;
        } while (depth == 0 && at_ < bytes_.size() && !IsBlank(bytes_[at_]) && !IsDelimiter(bytes_[at_]));
      }
    } while (depth > 0);
    return true;
  }

  // The keyword at the position, taken when it is there.
  bool Keyword(std::string_view word) {
    if (bytes_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  // An unsigned number of at most 15 digits, so that it fits; exactly
  // `width` digits when width is given.
  bool Number(std::uint64_t& value, std::size_t width = 0) {
    const std::size_t from = at_;
    value = 0;
    while (at_ < bytes_.size() && IsDigit(bytes_[at_]) && at_ - from < 15) value = value * 10 + (bytes_[at_++] - '0');
    const std::size_t digits = at_ - from;
    return digits > 0 && (width == 0 || digits == width) && (AtEnd() || !IsDigit(bytes_[at_]));
  }

 private:
  std::string_view bytes_;
  std::size_t at_;
};

// "number generation obj" at the offset; the numbers must be `number` and
// `generation` when given (not negative).
bool ObjectAt(std::string_view bytes, std::uint64_t offset, std::int64_t number = -1, std::int64_t generation = -1) {
  if (offset >= bytes.size()) return false;
  Reader r(bytes, static_cast<std::size_t>(offset));
  std::uint64_t n = 0, g = 0;
  if (!r.Number(n) || !r.Blanks() || !r.Number(g) || !r.Blanks() || !r.Keyword("obj")) return false;
  return (number < 0 || n == static_cast<std::uint64_t>(number)) &&
         (generation < 0 || g == static_cast<std::uint64_t>(generation));
}

// What the cross-reference table says: the table's size (one more than its
// highest object number) and the objects in use.
struct Table {
  std::uint64_t size = 0;
  std::set<std::uint64_t> inUse;
};

// The cross-reference table from just after its "xref" up to "trailer":
// each subsection's entries, ten digits of offset, five of generation and
// the type, every object in use found at its offset. `r` is left after
// "trailer".
bool TableHolds(std::string_view bytes, Reader& r, Table& table) {
  int subsections = 0;
  for (;;) {
    r.SkipBlanks();
    if (r.Keyword("trailer")) return subsections > 0;
    std::uint64_t first = 0, count = 0;
    if (!r.Number(first) || !r.Blanks() || !r.Number(count)) return false;
    // Each entry takes 18 bytes and its line end: a count beyond the file is
    // no table.
    if (count > (bytes.size() - r.at()) / 18) return false;
    ++subsections;
    table.size = std::max(table.size, first + count);
    for (std::uint64_t i = 0; i < count; ++i) {
      r.SkipBlanks();
      std::uint64_t offset = 0, generation = 0;
      if (!r.Number(offset, 10) || !r.Keyword(" ") || !r.Number(generation, 5) || !r.Keyword(" ")) return false;
      if (r.Keyword("n")) {
        if (!ObjectAt(bytes, offset, static_cast<std::int64_t>(first + i), static_cast<std::int64_t>(generation)))
          return false;
        table.inUse.insert(first + i);
      } else if (!r.Keyword("f")) {
        return false;
      }
    }
  }
}

// The trailer's dictionary, from just after "trailer" to `end`, where
// "startxref" follows: a dictionary that fills the room, whose /Size is the
// table's and whose /Root (and /Info, where there is one) is an object of
// the table. Values other than those are only skipped.
bool TrailerHolds(Reader r, std::size_t end, const Table& table) {
  r.SkipBlanks();
  if (!r.Keyword("<<")) return false;
  bool size = false, root = false;
  for (;;) {
    r.SkipBlanks();
    if (r.Keyword(">>")) break;
    std::string_view key;
    if (!r.Name(key)) return false;
    r.SkipBlanks();
    // A number, or a reference "number generation R".
    std::uint64_t number = 0, generation = 0;
    bool isNumber = false, isReference = false;
    if (r.Number(number)) {
      isNumber = true;
      const std::size_t after = r.at();
      if (r.Blanks() && r.Number(generation) && r.Blanks() && r.Keyword("R")) {
        isReference = true;
      } else {
        r.Seek(after);
      }
    } else if (!r.SkipValue()) {
      return false;
    }
    if (key == "Size") {
      if (!isNumber || isReference || number != table.size) return false;
      size = true;
    } else if (key == "Root" || key == "Info") {
      if (!isReference || table.inUse.count(number) == 0) return false;
      root = root || key == "Root";
    }
  }
  r.SkipBlanks();
  return r.at() == end && size && root;
}

}  // namespace

bool IsWholePdf(std::string_view bytes) {
  if (bytes.substr(0, 5) != "%PDF-") return false;
  // The end: "startxref", the offset, "%%EOF", then blanks at most.
  std::size_t end = bytes.size();
  while (end > 0 && IsBlank(bytes[end - 1])) --end;
  constexpr std::string_view kEof = "%%EOF";
  if (end < kEof.size() || bytes.substr(end - kEof.size(), kEof.size()) != kEof) return false;
  const std::size_t startxref = bytes.rfind("startxref", end - kEof.size());
  if (startxref == std::string_view::npos) return false;
  Reader tail(bytes, startxref + 9);
  std::uint64_t offset = 0;
  if (!tail.Blanks() || !tail.Number(offset)) return false;
  tail.SkipBlanks();
  if (tail.at() != end - kEof.size() || offset >= startxref) return false;

  Reader section(bytes, static_cast<std::size_t>(offset));
  if (!section.Keyword("xref")) return ObjectAt(bytes, offset);
  Table table;
  return TableHolds(bytes, section, table) && TrailerHolds(section, startxref, table);
}

}  // namespace qd
