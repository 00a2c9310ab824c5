#pragma once
// A picture the PDF writer can place on a page: plain RGB pixels with no tie to
// any toolkit, so the core builds and tests documents with pictures headless.

#include <cstdint>
#include <vector>

#include "platform/shapes.h"

namespace qd {

struct pdfPicture {
  std::int64_t width = 0;
  std::int64_t height = 0;
  // Bits per pixel as the picture reports it. A picture of depth 0 is not
  // drawn at all; any other depth is written as 8-bit RGB.
  int depth = 32;
  // width * height colours, top row first, left to right (0xAARRGGBB; the
  // transparency byte is ignored when the picture is written).
  std::vector<Colour> pixels;

  // A picture of the given size filled with one colour. A negative size makes
  // an empty picture; the caller decides how large a picture may be.
  static pdfPicture Filled(std::int64_t width, std::int64_t height, Colour colour, int depth = 32);

  // The colour at (x, y); black outside the picture.
  Colour pixel(std::int64_t x, std::int64_t y) const;
  void setPixel(std::int64_t x, std::int64_t y, Colour colour);
};

}  // namespace qd
