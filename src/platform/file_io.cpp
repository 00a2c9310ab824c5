#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace qd {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// Closes a descriptor once, on every path out of a scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::uint8_t* p, std::size_t size, int& err) {
  while (size > 0) {
    const std::size_t chunk = size < (std::size_t{1} << 30) ? size : (std::size_t{1} << 30);
    const ssize_t n = ::write(fd, p, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) {
      err = EIO;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The part of a temporary file's name that names its target. A name within
// 200 bytes is used whole. A longer one would push the temporary name past
// the file system's 255 bytes, so that any name the user may give could not
// be saved: it is cut to its first 180 bytes and followed by "~" and a hash
// of the whole name, so targets that share a beginning still differ.
std::string TempStem(const std::string& base) {
  constexpr std::size_t kWhole = 200, kKept = 180;
  if (base.size() <= kWhole) return base;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : base) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string stem = base.substr(0, kKept) + "~";
  for (int shift = 60; shift >= 0; shift -= 4) stem += kHex[(hash >> shift) & 0xF];
  return stem;
}

// What every temporary file of a save of `base` starts with: ".base.".
std::string TempPrefix(const std::string& base) { return "." + TempStem(base) + "."; }

// The temporary file of a save of `base`: ".base.PID.N.tmp", PID the writing
// process, N its count of saves.
std::string TempName(const std::string& base, long pid, unsigned count) {
  return TempPrefix(base) + std::to_string(pid) + "." + std::to_string(count) + ".tmp";
}

// Digits only, at least one.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writing process of a temporary file named `name` whose target's files
// start with `prefix` (TempPrefix); 0 when the name is not one.
long TempFileWriter(std::string_view name, std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= prefix.size() + kSuffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return 0;
  const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
  const std::size_t dot = middle.find('.');
  if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1)) ||
      dot > 9)
    return 0;
  return std::strtol(std::string(middle.substr(0, dot)).c_str(), nullptr, 10);
}

// Refused only where writing is denied (EACCES): on a read-only file system
// or for an immutable file the rename fails and says why itself.
bool MayWrite(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

WriteAccessCheck writeAccessCheck = MayWrite;
FlushFault flushFault = nullptr;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A folder as the user can find it again: a relative one from the working
// folder, which the user does not see.
std::string AbsoluteFolder(std::string folder) {
  if (!folder.empty() && folder[0] == '/') return folder;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return folder;
  while (folder.compare(0, 2, "./") == 0) folder.erase(0, 2);
  const std::string base = cwd;
  if (folder == "." || folder.empty()) return base;
  return (base == "/" ? std::string() : base) + "/" + folder;
}

// Why the temporary file could not be made in `folder`. Where the folder
// refuses a new file (its permissions, a read-only file system, a folder that
// is missing or is no folder) the cause is the folder, not the target, which
// the user may well be allowed to write: the reason names the folder the
// save writes in. Other causes, such as no room left, are the system's
// reason alone, as for every later step of a save.
std::string CreateFailureReason(const std::string& folder, int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
      return "its folder \"" + AbsoluteFolder(folder) + "\" cannot be written to (" + ErrnoText(err) + ")";
    default:
      return ErrnoText(err);
  }
}

}  // namespace

FileBytes::~FileBytes() { Reset(); }

FileBytes::FileBytes(FileBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this != &other) {
    Reset();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, 0);
  }
  return *this;
}

namespace {

// Below this a file is read into the ordinary heap, whose memory the next
// read reuses; from it on into pages of its own, which can be given back
// part by part while the file is read.
constexpr std::size_t kOwnPagesFrom = std::size_t{32} << 20;

}  // namespace

void FileBytes::Reset() {
  if (bytes_ != nullptr) {
    if (mapped_ >= kOwnPagesFrom)
      ::munmap(bytes_, mapped_);
    else
      std::free(bytes_);
  }
  bytes_ = nullptr;
  size_ = 0;
  mapped_ = 0;
}

void FileBytes::Reserve(std::size_t capacity) {
  if (capacity <= mapped_) return;
  void* p = nullptr;
  if (capacity < kOwnPagesFrom) {
    p = std::realloc(bytes_, capacity);
    if (p == nullptr) throw std::bad_alloc();
  } else if (mapped_ >= kOwnPagesFrom) {
    p = ::mremap(bytes_, mapped_, capacity, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) throw std::bad_alloc();
  } else {
    p = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (bytes_ != nullptr) {
      std::memcpy(p, bytes_, size_);
      std::free(bytes_);
    }
  }
  bytes_ = static_cast<std::uint8_t*>(p);
  mapped_ = capacity;
}

void FileBytes::ReleaseBefore(std::size_t offset) {
  if (bytes_ == nullptr || mapped_ < kOwnPagesFrom) return;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t end = std::min(offset, size_) / page * page;
  // Only a hint: memory that stays is no fault.
  if (end > 0) ::madvise(bytes_, end, MADV_DONTNEED);
}

WriteAccessCheck SetWriteAccessCheck(WriteAccessCheck check) {
  return std::exchange(writeAccessCheck, check ? check : MayWrite);
}

void RemoveStaleTempFiles(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  // Made once for the folder, not again for each of its entries.
  const std::string prefix = TempPrefix(base);
  const long self = static_cast<long>(::getpid());
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const long pid = TempFileWriter(entry->d_name, prefix);
    if (pid <= 0 || pid == self) continue;
    // Only a process that no longer exists is sure to be done with its file;
    // one we may not signal (EPERM) still runs.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    stale.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) {
    const std::string path = folder + "/" + name;
    struct stat st {};
    // A regular file only: whatever else carries such a name is left alone.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
}

std::string FileNameOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// "The file "name" could not be <what>: <reason>.", the name left out when
// there is none.
std::string FileFailureMessage(std::string_view name, std::string_view what, std::string_view reason) {
  const std::string quoted = name.empty() ? std::string() : "\"" + std::string(name) + "\" ";
  return "The file " + quoted + "could not be " + std::string(what) + ": " + std::string(reason) + ".";
}

}  // namespace

std::string SaveFailureMessage(std::string_view path, std::string_view reason) {
  return FileFailureMessage(FileNameOf(path), "saved", reason);
}

std::string PrintFailureMessage(std::string_view path, std::string_view reason) {
  return "The plot could not be printed into the file \"" + FileNameOf(path) + "\": " + std::string(reason) + ".";
}

std::string ReadFailureMessage(std::string_view fileName, std::string_view reason) {
  return FileFailureMessage(fileName, "read", reason);
}

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, FileBytes& bytes,
                   std::string& error) {
  bytes.Reset();
  // Opened without blocking, then checked: opening a named pipe would wait
  // for a writer, and a device may wait for anything, with the program frozen.
  // Reading a regular file does not heed the flag.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    error = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = ErrnoText(errno);
    return false;
  }
  // A folder, a pipe, a socket or a device is no document.
  if (!S_ISREG(st.st_mode)) {
    error = "it is not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = "it is too large";
    return false;
  }
  // Read straight into the result, then on to the end: the size can change
  // while reading, and the cap holds whatever it becomes. One byte more than
  // the size is asked for, to see the end without a second buffer.
  FileBytes buffer;
  buffer.Reserve(static_cast<std::size_t>(st.st_size) + 1);
  for (;;) {
    if (buffer.size_ == buffer.mapped_) {
      if (buffer.mapped_ > maxBytes) {
        error = "it is too large";
        return false;
      }
      buffer.Reserve(static_cast<std::size_t>(
          std::min<std::uint64_t>(maxBytes + 1, std::uint64_t{2} * buffer.mapped_)));
    }
    const ssize_t n = ::read(fd.get(), buffer.bytes_ + buffer.size_, buffer.mapped_ - buffer.size_);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      return false;
    }
    if (n == 0) break;
    buffer.size_ += static_cast<std::size_t>(n);
  }
  bytes = std::move(buffer);
  return true;
}

FlushFault SetFlushFault(FlushFault fault) { return std::exchange(flushFault, fault); }

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Begin(const std::string& path, std::string& error) {
  Discard();
  // Saving through a symbolic link replaces the file it points to, not the link.
  std::string target = path;
  struct stat linkStat {};
  if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }

  struct stat old {};
  const bool hadFile = ::stat(target.c_str(), &old) == 0;
  if (hadFile && S_ISDIR(old.st_mode)) {
    error = ErrnoText(EISDIR);
    return false;
  }
  // A file the user made read-only stays as it is, stale temporary files
  // beside it too: the save is refused before it touches anything.
  if (hadFile && !writeAccessCheck(target)) {
    error = kNotWritableReason;
    return false;
  }

  const std::string folder = FolderOf(target);
  const std::string base = FileNameOf(target);
  // A save killed mid-write leaves its temporary file behind; the next save
  // of the same file clears those first, which also gives their room back
  // before this one needs it.
  RemoveStaleTempFiles(folder, base);

  std::string temp;
  int fd = -1;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + "/" + TempName(base, static_cast<long>(::getpid()), counter++);
    // 0666 under the user's umask, as any new document gets. Open for
    // reading too, so that ReadBack needs no permission of the file's mode.
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = CreateFailureReason(folder, errno);
    return false;
  }
  // Before anything is written: the contents never show under looser
  // permissions than the file they replace.
  if (hadFile && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  target_ = target;
  temp_ = temp;
  fd_ = fd;
  return true;
}

bool FileReplacement::ReadBack(std::string& bytes, std::string& error) const {
  bytes.clear();
  if (fd_ < 0) {
    error = ErrnoText(EBADF);
    return false;
  }
  char buffer[65536];
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      bytes.clear();
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
}

std::string FileReplacement::WriteFailureReason() {
  if (fd_ < 0) return ErrnoText(EBADF);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return ErrnoText(errno);
  static const std::uint8_t zeros[65536] = {};
  // A file system with a little room left takes part of a write and refuses
  // the next one.
  std::string reason;
  off_t offset = st.st_size;
  for (std::size_t written = 0; written < (std::size_t{1} << 20) && reason.empty();) {
    const ssize_t n = ::pwrite(fd_, zeros, sizeof zeros, offset);
    if (n < 0) {
      if (errno != EINTR) reason = ErrnoText(errno);
      continue;
    }
    if (n == 0) break;
    written += static_cast<std::size_t>(n);
    offset += n;
  }
  // What the writer wrote stays as it was, for whoever reads it next.
  if (::ftruncate(fd_, st.st_size) != 0 && reason.empty()) reason = ErrnoText(errno);
  return reason;
}

bool FileReplacement::Commit(std::string& error) {
  if (fd_ < 0) {
    error = ErrnoText(EBADF);
    return false;
  }
  int err = 0;
  if (flushFault != nullptr) err = flushFault(target_);
  if (err == 0 && ::fsync(fd_) != 0) err = errno;
  // Close can be the call that reports a failed write on some file systems.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    Discard();
    error = ErrnoText(err);
    return false;
  }
  temp_.clear();

  // Make the rename itself durable. The new file is already in place, so a
  // failure here is not reported as a failed save.
  Fd dir(::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool FileReplacement::Write(const void* data, std::size_t size, std::string& error) {
  int err = fd_ < 0 ? EBADF : 0;
  if (err == 0 && WriteAll(fd_, static_cast<const std::uint8_t*>(data), size, err)) return true;
  error = ErrnoText(err);
  return false;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error) {
  FileReplacement file;
  return file.Begin(path, error) && file.Write(data, size, error) && file.Commit(error);
}

}  // namespace qd
