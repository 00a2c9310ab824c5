#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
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
  // Closes now and reports the result; close can be the call that reports a
  // failed write on some file systems.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string FileNameOf(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string SaveFailureMessage(std::string_view path, std::string_view reason) {
  const std::string name = FileNameOf(path);
  const std::string quoted = name.empty() ? std::string() : "\"" + name + "\" ";
  return "The file " + quoted + "could not be saved: " + std::string(reason) + ".";
}

bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, FileBytes& bytes,
                   std::string& error) {
  bytes.bytes_.reset();
  bytes.size_ = 0;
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
  std::size_t capacity = static_cast<std::size_t>(st.st_size) + 1;
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[capacity]);
  std::size_t used = 0;
  for (;;) {
    if (used == capacity) {
      if (capacity > maxBytes) {
        error = "it is too large";
        return false;
      }
      const auto larger = static_cast<std::size_t>(
          std::min<std::uint64_t>(maxBytes + 1, std::uint64_t{2} * capacity));
      std::unique_ptr<std::uint8_t[]> next(new std::uint8_t[larger]);
      std::memcpy(next.get(), buffer.get(), used);
      buffer = std::move(next);
      capacity = larger;
    }
    const ssize_t n = ::read(fd.get(), buffer.get() + used, capacity - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      return false;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.bytes_ = std::move(buffer);
  bytes.size_ = used;
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error) {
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

  const std::string folder = FolderOf(target);
  const std::string base = FileNameOf(target);
  std::string temp;
  int fdNumber = -1;
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100 && fdNumber < 0; ++attempt) {
    temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(counter++) + ".tmp";
    // 0666 under the user's umask, as any new document gets.
    fdNumber = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fdNumber < 0 && errno != EEXIST) break;
  }
  if (fdNumber < 0) {
    error = ErrnoText(errno);
    return false;
  }
  Fd fd(fdNumber);

  int err = 0;
  bool ok = true;
  if (hadFile && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);
  if (!WriteAll(fd.get(), static_cast<const std::uint8_t*>(data), size, err)) ok = false;
  if (ok && ::fsync(fd.get()) != 0) {
    err = errno;
    ok = false;
  }
  if (fd.Close() != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = ErrnoText(err);
    return false;
  }

  // Make the rename itself durable. The new file is already in place, so a
  // failure here is not reported as a failed save.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

}  // namespace qd
