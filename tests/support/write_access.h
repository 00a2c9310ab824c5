#pragma once
// Saves checked as the owner of the files, not as root, for whom access(2)
// grants writing to any file: a file without its owner's write bit is one
// the user may not write. Installed for the life of the object.
//
//   test::OwnerWriteAccess asOwner;
//   WriteFileAtomically(readOnlyPath, ...);  // refused, kNotWritableReason

#include <sys/stat.h>

#include <string>

#include "platform/file_io.h"

namespace qd::test {

class OwnerWriteAccess {
 public:
  OwnerWriteAccess() : previous_(SetWriteAccessCheck(&OwnerMayWrite)) {}
  ~OwnerWriteAccess() { SetWriteAccessCheck(previous_); }
  OwnerWriteAccess(const OwnerWriteAccess&) = delete;
  OwnerWriteAccess& operator=(const OwnerWriteAccess&) = delete;

 private:
  static bool OwnerMayWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) != 0;
  }

  WriteAccessCheck previous_;
};

}  // namespace qd::test
