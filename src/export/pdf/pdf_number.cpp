#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "export/pdf/pdf_objects.h"

namespace qd::pdf {

namespace {

// A 32-bit float has a 24-bit significand and 100000 = 2^5 * 3125 adds 12
// bits, so value * 100000 is exact in a double: rounding it half away from
// zero is the mask "0.#####" without the general formatter's string work.
// A page holds millions of numbers, so this path matters. Held to the
// number limit, the scaled value always fits a 64-bit integer.
constexpr double kScale = 100000.0;

void AppendUnsigned(std::string& out, std::uint64_t value) {
  char buffer[24];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(p, end);
}

}  // namespace

void appendFs(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += '0';  // callers skip such values; never write "nan" into a file
    return;
  }
  // Beyond the limit a reader rejects the number (or, as an integer of
  // more than 64 bits, the whole file). Drawing is clipped long before
  // (platform/clip_geometry.h); what still gets here, a page size or a font
  // metric no reader could use anyway, is written as the limit.
  const double held = std::clamp(static_cast<double>(value), -kNumberLimit, kNumberLimit);
  const double scaled = std::round(held * kScale);
  if (scaled == 0) {
    out += '0';  // -0 and values that round to zero carry no sign
    return;
  }
  const auto whole = static_cast<std::int64_t>(scaled);
  std::uint64_t magnitude = whole < 0 ? static_cast<std::uint64_t>(-whole) : static_cast<std::uint64_t>(whole);
  if (whole < 0) out += '-';
  AppendUnsigned(out, magnitude / 100000);
  std::uint64_t fraction = magnitude % 100000;
  if (fraction == 0) return;
  char digits[5];
  int count = 5;
  for (int i = 4; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  while (count > 0 && digits[count - 1] == '0') --count;
  out += '.';
  out.append(digits, static_cast<std::size_t>(count));
}

std::string fs(float value) {
  std::string out;
  appendFs(out, value);
  return out;
}

namespace {
const std::array<std::string, 256>& ComponentTexts() {
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = fs(static_cast<float>(i / 255.0));
    return t;
  }();
  return texts;
}
}  // namespace

void appendRGBTriplet(std::string& out, Colour colour) {
  const auto& texts = ComponentTexts();
  out += texts[static_cast<std::size_t>(ColourRed(colour))];
  out += ' ';
  out += texts[static_cast<std::size_t>(ColourGreen(colour))];
  out += ' ';
  out += texts[static_cast<std::size_t>(ColourBlue(colour))];
}

std::string getRGBTriplet(Colour colour) {
  std::string out;
  appendRGBTriplet(out, colour);
  return out;
}

std::string encodeName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) continue;
    const bool delimiter = c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
                           c == '{' || c == '}' || c == '/' || c == '%' || c == '#';
    if (c < '!' || c > '~' || delimiter) {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace qd::pdf
