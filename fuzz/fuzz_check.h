#pragma once
// A failed property ends the run with a message: libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qd::fuzz {

inline void Check(bool ok, const char* what, const std::string& detail = "") {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace qd::fuzz
