// Preloaded into a whole test run (LD_PRELOAD) to force both sources of a
// PDF file's identifier to the second given in QD_FORCED_ID_SECONDS: the
// birth time of the root folder, as statx reports it, and the clock, as
// time() reads it. Run with a few values, the suite shows that no test's
// result hangs on what the identifier holds on the machine at hand. Every
// other call, and every other path, goes to the C library untouched.
//
// Only the calls the writer makes are answered: statx of "/" (stat is its
// fallback when statx fails, which never happens here: a failed statx of "/"
// is answered too) and time().

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The forced second, or false when the variable is unset or not a whole
// number of seconds.
bool ForcedSeconds(long long& seconds) {
  const char* text = std::getenv("QD_FORCED_ID_SECONDS");
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
  seconds = value;
  return true;
}

using StatxCall = int (*)(int, const char*, int, unsigned int, struct statx*);
using TimeCall = time_t (*)(time_t*);

// Whether the path is the root folder. A separate function: statx's own
// parameter is declared never null, yet newer kernels take a null path with
// AT_EMPTY_PATH.
bool IsRoot(const char* path) { return path != nullptr && std::strcmp(path, "/") == 0; }

template <typename Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* info) noexcept {
  static const StatxCall next = Next<StatxCall>("statx");
  int result = -1;
  if (next != nullptr) {
    result = next(dirfd, path, flags, mask, info);
  } else {
    errno = ENOSYS;
  }
  long long seconds = 0;
  if (!IsRoot(path) || !ForcedSeconds(seconds)) return result;
  if (result != 0) {
    std::memset(info, 0, sizeof *info);
    info->stx_mode = S_IFDIR | 0755;
    info->stx_mask = STATX_TYPE | STATX_MODE;
  }
  info->stx_mask |= STATX_BTIME;
  info->stx_btime.tv_sec = seconds;
  info->stx_btime.tv_nsec = 0;
  return 0;
}

time_t time(time_t* out) noexcept {
  long long seconds = 0;
  time_t now = 0;
  if (ForcedSeconds(seconds)) {
    now = static_cast<time_t>(seconds);
  } else {
    static const TimeCall next = Next<TimeCall>("time");
    struct timespec clock {};
    now = next != nullptr ? next(nullptr) : (clock_gettime(CLOCK_REALTIME, &clock) == 0 ? clock.tv_sec : -1);
  }
  if (out != nullptr) *out = now;
  return now;
}

}  // extern "C"
