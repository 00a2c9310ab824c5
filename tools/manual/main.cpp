// Sets the manual: quendalor_manual SOURCE OUTPUT
//
// Reads the manual's markup from SOURCE and writes the PDF to OUTPUT,
// replacing it atomically. Exits non-zero, naming the line, for a fault in
// the source, so that the build stops on it.

#include <cstdio>
#include <string>

#include "manual/render.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", argv[0]);
    return 2;
  }
  qd::FileBytes source;
  std::string error;
  if (!qd::ReadWholeFile(argv[1], 16u << 20, source, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const qd::manual::Manual manual = qd::manual::MakeManual(source.Text());
  if (!manual.ok()) {
    // "line N: what" becomes "SOURCE:N: what", as compilers name a place.
    std::fprintf(stderr, "%s:%s\n", argv[1], manual.error.substr(5).c_str());
    return 1;
  }
  if (!qd::WriteFileAtomically(argv[2], manual.pdf.data(), manual.pdf.size(), error)) {
    std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
