#pragma once
// The per-user folders Qt finds through the environment, made for one test
// program alone, in a fresh folder in the system's temporary folder ($TMPDIR,
// else /tmp):
// - the runtime folder (XDG_RUNTIME_DIR, mode 0700): unset, Qt makes
//   "runtime-<user>" in the temporary folder and leaves it behind;
// - the configuration, data and cache homes (XDG_CONFIG_HOME,
//   XDG_DATA_HOME, XDG_CACHE_HOME): unset, Qt's file dialog writes the
//   user's own ~/.config/QtProject.conf, and caches land in ~/.cache.
// Programs running side by side each have their own, so none sees another's
// settings. Make one before the QApplication and let it outlive it: the
// destructor removes the folder with everything in it. No Qt here, so the
// benchmarks use it too.

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace qd::test {

class OwnUserFolders {
 public:
  OwnUserFolders() {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "qd_user_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot create a folder like " + pattern);
    root_ = pattern;
    Own("XDG_RUNTIME_DIR", "runtime");
    Own("XDG_CONFIG_HOME", "config");
    Own("XDG_DATA_HOME", "data");
    Own("XDG_CACHE_HOME", "cache");
  }
  ~OwnUserFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  OwnUserFolders(const OwnUserFolders&) = delete;
  OwnUserFolders& operator=(const OwnUserFolders&) = delete;

  const std::string& Root() const { return root_; }

 private:
  // Without these folders a test would write where it must not: better to
  // stop before anything runs.
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "test set-up: %s\n", why.c_str());
    std::exit(2);
  }
  void Own(const char* variable, const char* name) {
    const std::string path = root_ + "/" + name;
    // Qt accepts a runtime folder only if no one else may enter it.
    if (::mkdir(path.c_str(), 0700) != 0) Fail("cannot create " + path);
    if (::setenv(variable, path.c_str(), 1) != 0) Fail(std::string("cannot set ") + variable);
  }

  std::string root_;
};

}  // namespace qd::test
