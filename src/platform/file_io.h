#pragma once
// Whole-file reads and atomic whole-file writes. A model file is written to a
// temporary file beside the target and renamed over it only after a complete,
// flushed write, so a failed save never costs the previous file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// The bytes of a whole file, in pages of their own. The buffer is not zeroed
// before the file is read into it: a large model file is read once, not
// written over twice.
class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes();
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  const std::uint8_t* data() const { return bytes_; }
  std::size_t size() const { return size_; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(bytes_), size_}; }

  // Gives the memory of the whole pages among bytes [0, offset) back to the
  // system. A reader that goes through the file once calls it on what it is
  // done with, so that a large file and the model read from it are never
  // both held whole. Those bytes must not be read again (they read as zeros).
  void ReleaseBefore(std::size_t offset);

 private:
  friend bool ReadWholeFile(const std::string&, std::uint64_t, FileBytes&, std::string&);
  void Reset();
  // Makes room for at least `capacity` bytes, keeping the first size_.
  void Reserve(std::size_t capacity);

  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;  // bytes of pages held
};

// Reads the whole file into bytes. Refuses (false, with the reason in error)
// a file that cannot be opened or read, that is not a regular file, or that
// holds more than maxBytes. bytes is left empty on failure.
bool ReadWholeFile(const std::string& path, std::uint64_t maxBytes, FileBytes& bytes,
                   std::string& error);

// Replaces the file at path with exactly size bytes: writes them to a new
// temporary file in the same folder, flushes it to the disk, then renames it
// over path. A file that path already names keeps its place until the rename
// and lends the new one its permissions; a symbolic link is followed, so its
// target is replaced. A file the user may not write (see WriteAccessCheck) is
// refused before anything is written, with kNotWritableReason: the rename
// asks only the folder's permission, and would replace a file the user made
// read-only. A temporary file its folder refuses (the folder read-only to
// the user, say, while the file is not) fails with a reason that names that
// folder, symbolic link resolved: its folder "/home/u/ro" cannot be written
// to (Permission denied). On any failure the temporary file is removed, path
// is untouched, and error holds the reason.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error);

// The same replacement in steps, for a writer that writes a file by its name
// itself (Qt's printer), so that it cannot be handed the bytes: Begin makes
// the temporary file beside the target, the writer writes TempPath(), and
// Commit puts it in place of the target.
//
//   FileReplacement file;
//   if (!file.Begin(path, error)) return ...;   // refused or no room
//   ... write file.TempPath() and check what was written ...
//   if (!file.Commit(error)) return ...;        // the target is untouched
//
// Begin refuses what WriteFileAtomically refuses, with the same reasons. The
// temporary file is removed on every path that does not end in a Commit that
// succeeds, the destructor's included.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks the target and creates its empty temporary file, with the
  // permissions of a file the target already names. False with the reason
  // in error; nothing is left behind then.
  bool Begin(const std::string& path, std::string& error);

  // The temporary file, empty before Begin.
  const std::string& TempPath() const { return temp_; }

  // Appends the bytes to the temporary file, for a writer that has them.
  bool Write(const void* data, std::size_t size, std::string& error);

  // The temporary file's bytes as they stand. Read through the file opened
  // by Begin, which the target's permissions (lent to it) cannot close to
  // the user.
  bool ReadBack(std::string& bytes, std::string& error) const;

  // Why writing the temporary file fails, for a writer that does not say:
  // writes past its end (at most a megabyte, cut off with the file) answer
  // with the system's reason, such as a full disk, a quota or a file size
  // limit. Empty when they succeed, so that the cause lies elsewhere.
  std::string WriteFailureReason();

  // Flushes the temporary file to the disk and renames it over the target.
  // False with the reason in error, the temporary file removed and the
  // target untouched.
  bool Commit(std::string& error);

  // Removes the temporary file; the target stays as it was.
  void Discard();

 private:
  std::string target_;  // the file replaced, a symbolic link resolved
  std::string temp_;
  int fd_ = -1;         // the temporary file, open for reading and writing
};

// The reason a save gives when it refuses to replace a file the user may not
// write.
inline constexpr char kNotWritableReason[] = "you do not have permission to write to it";

// Whether the user may write the existing file at path. The program's check
// is access(2) for the effective user, for whom root may write any file;
// tests install one of their own, since they run as root.
using WriteAccessCheck = bool (*)(const std::string& path);
// Installs `check` (nullptr: the program's own) and returns the one it
// replaces.
WriteAccessCheck SetWriteAccessCheck(WriteAccessCheck check);

// Tests make the flush of a save's temporary file to the disk fail, as a full
// disk or a failing device can make it fail, which no test can bring about
// without mounting a file system: the hook gets the target's path and
// returns the error number the flush fails with, 0 for none. Installs
// `fault` (nullptr: none) and returns the one it replaces.
using FlushFault = int (*)(const std::string& path);
FlushFault SetFlushFault(FlushFault fault);

// Removes the temporary files that saves of `base` in `folder` left behind
// when they were killed mid-write: those whose writing process (named in the
// temporary file's name) no longer runs. Nothing else in the folder is
// touched. WriteFileAtomically calls it before every save.
void RemoveStaleTempFiles(const std::string& folder, const std::string& base);

// The last component of a path ("model.qndl" from "/home/a/model.qndl"),
// for messages.
std::string FileNameOf(std::string_view path);

// The one wording of a failed save, naming the file of the path:
// The file "model.qndl" could not be saved: <reason>.
std::string SaveFailureMessage(std::string_view path, std::string_view reason);

// A print into a file that failed, naming the file of the path:
// The plot could not be printed into the file "plot.pdf": <reason>.
std::string PrintFailureMessage(std::string_view path, std::string_view reason);

// The one wording of a failed read, naming the file (left out when the name
// is empty): The file "model.qndl" could not be read: <reason>.
std::string ReadFailureMessage(std::string_view fileName, std::string_view reason);

}  // namespace qd
