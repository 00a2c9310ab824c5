#pragma once
// Shared pieces of the PDF writer's tests: a fixed file identifier, and the
// Debian command-line readers (qpdf, poppler's tools) run on a written file.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "export/pdf/pdf_file.h"
#include "platform/file_io.h"

namespace qd::test {

class FixedIdentifier final : public pdfIdentifierSource {
 public:
  std::int64_t volumeSeconds() const override { return 1234567890; }
  std::int64_t nowSeconds() const override { return 3456789012; }
};

inline const std::string kFixedId = "00000012345678900000003456789012";

inline void UseFixedIdentifier(pdfFile& doc) {
  doc.setIdentifierSource(std::make_shared<FixedIdentifier>());
}

struct ToolResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

inline ToolResult RunTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::string error;
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}

// The RGB pixels of a page rendered by pdftoppm at 72 dpi (one pixel a point).
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  bool dark(int x, int y) const {
    const auto p = at(x, y);
    return p[0] + p[1] + p[2] < 200;
  }
};

// Renders the first page of the file without anti-aliasing, so that a shape
// covers exactly the pixels its outline says.
inline Raster Render(const std::string& pdfPath, const std::string& outStem, int page = 1,
                     bool antialias = false) {
  Raster r;
  const std::string aa = antialias ? "" : " -aa no -aaVector no";
  const std::string command = "pdftoppm -r 72 -f " + std::to_string(page) + " -l " + std::to_string(page) +
                              aa + " -singlefile '" + pdfPath + "' '" + outStem + "'";
  if (RunTool(command).status != 0) return r;
  FILE* f = fopen((outStem + ".ppm").c_str(), "rb");
  if (!f) return r;
  int maxValue = 0;
  if (fscanf(f, "P6 %d %d %d", &r.width, &r.height, &maxValue) == 3 && r.width > 0 && r.height > 0) {
    fgetc(f);
    r.rgb.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 3);
    if (fread(r.rgb.data(), 1, r.rgb.size(), f) != r.rgb.size()) r.rgb.clear();
  }
  fclose(f);
  if (r.rgb.empty()) r.width = r.height = 0;
  return r;
}

}  // namespace qd::test
