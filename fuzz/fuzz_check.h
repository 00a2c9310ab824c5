#pragma once
// A failed property ends the run with a message: libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/model_state.h"
#include "support/fake_observer.h"
#include "support/state_compare.h"

namespace qd::fuzz {

inline void Check(bool ok, const char* what, const std::string& detail = "") {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
  std::abort();
}

// What a refused input must leave: the model and the window exactly as they
// were before it, and a message that says why.
inline void CheckRefused(const ModelState& modelBefore, const ModelState& model,
                         const test::FakeObserver& windowBefore, const test::FakeObserver& window,
                         const std::string& message) {
  const std::string modelChange = test::FirstDifference(modelBefore, model);
  Check(modelChange.empty(), "model untouched", modelChange);
  const std::string windowChange = test::FirstDifference(windowBefore, window);
  Check(windowChange.empty(), "window untouched", windowChange);
  Check(!message.empty(), "a message");
}

}  // namespace qd::fuzz
