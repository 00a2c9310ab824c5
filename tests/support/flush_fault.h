#pragma once
// Saves whose temporary file cannot be flushed to the disk, as on a full
// disk, which a test cannot bring about without mounting a file system.
// Installed for the life of the object; every save fails with `error`.
//
//   test::FailingFlush fullDisk(ENOSPC);
//   WriteFileAtomically(path, ...);  // false, "No space left on device"

#include <string>

#include "platform/file_io.h"

namespace qd::test {

class FailingFlush {
 public:
  explicit FailingFlush(int error) : previous_(SetFlushFault(&Fault)) { Error() = error; }
  ~FailingFlush() {
    SetFlushFault(previous_);
    Error() = 0;
  }
  FailingFlush(const FailingFlush&) = delete;
  FailingFlush& operator=(const FailingFlush&) = delete;

 private:
  static int& Error() {
    static int error = 0;
    return error;
  }
  static int Fault(const std::string&) { return Error(); }

  FlushFault previous_;
};

}  // namespace qd::test
