#include "platform/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/flush_fault.h"
#include "support/not_root.h"
#include "support/temp_dir.h"
#include "support/write_access.h"

namespace qd {
namespace {

class FileIo : public test::TempDirTest {};

TEST_F(FileIo, ReadsWholeFilesWithinTheCap) {
  std::ofstream(Path("a.txt"), std::ios::binary) << std::string(1000, 'x');
  FileBytes bytes;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(Path("a.txt"), 1000, bytes, error)) << error;
  EXPECT_EQ(bytes.Text(), std::string(1000, 'x'));

  EXPECT_FALSE(ReadWholeFile(Path("a.txt"), 999, bytes, error));
  EXPECT_EQ(error, "it is too large");
  EXPECT_EQ(bytes.size(), 0u);

  std::ofstream(Path("empty"), std::ios::binary).flush();
  ASSERT_TRUE(ReadWholeFile(Path("empty"), 1000, bytes, error)) << error;
  EXPECT_EQ(bytes.size(), 0u);

  EXPECT_FALSE(ReadWholeFile(Path("missing"), 1000, bytes, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  EXPECT_FALSE(ReadWholeFile(dir_, 1000, bytes, error));
  EXPECT_EQ(error, "it is not a regular file");
}

TEST_F(FileIo, AtomicWriteReplacesTheFileAndKeepsItsPermissions) {
  const std::string path = Path("model.qndl");
  std::ofstream(path, std::ios::binary) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "new contents", 12, error)) << error;
  EXPECT_EQ(test::FileContents(path), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), 1u);

  // A new file, and an empty one.
  ASSERT_TRUE(WriteFileAtomically(Path("empty.qndl"), "", 0, error)) << error;
  EXPECT_EQ(test::FileContents(Path("empty.qndl")), "");
}

TEST_F(FileIo, AtomicWriteThroughALinkReplacesItsTarget) {
  const std::string target = Path("target.qndl");
  std::ofstream(target, std::ios::binary) << "old";
  ASSERT_EQ(::symlink(target.c_str(), Path("link.qndl").c_str()), 0);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("link.qndl"), "new", 3, error)) << error;
  EXPECT_EQ(test::FileContents(target), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.qndl")));
}

// A folder that is missing, or is a file, is the cause and is named; a
// folder in place of the file is the file's fault.
TEST_F(FileIo, FailedWritesLeaveNothingBehind) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("no/folder/x"), "x", 1, error));
  EXPECT_EQ(error, "its folder \"" + Path("no/folder") + "\" cannot be written to (" + std::strerror(ENOENT) + ")");
  std::ofstream(Path("file"), std::ios::binary) << "old";
  EXPECT_FALSE(WriteFileAtomically(Path("file/x"), "x", 1, error));
  EXPECT_EQ(error, "its folder \"" + Path("file") + "\" cannot be written to (" + std::strerror(ENOTDIR) + ")");
  EXPECT_EQ(test::FileContents(Path("file")), "old");
  std::filesystem::create_directory(Path("sub"));
  EXPECT_FALSE(WriteFileAtomically(Path("sub"), "x", 1, error));
  EXPECT_EQ(error, std::strerror(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(Path("sub")));
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(FileIo, LargeFilesCanGiveBackWhatWasRead) {
  // Large enough to be read into pages of its own.
  std::string text(33u << 20, 'a');
  for (std::size_t i = 0; i < text.size(); i += 4096) text[i] = static_cast<char>('a' + i / 4096 % 26);
  std::ofstream(Path("big"), std::ios::binary) << text;
  FileBytes bytes;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(Path("big"), 64u << 20, bytes, error)) << error;
  ASSERT_EQ(bytes.Text(), text);
  bytes.ReleaseBefore(text.size() / 2 + 100);
  EXPECT_EQ(bytes.Text().substr(text.size() / 2 + 100), std::string_view(text).substr(text.size() / 2 + 100));
  FileBytes moved = std::move(bytes);
  EXPECT_EQ(moved.size(), text.size());
  EXPECT_EQ(bytes.size(), 0u);
}

// A save killed mid-write leaves ".name.PID.N.tmp" beside its target; the
// next save of that target removes it once its writer is gone, and touches
// nothing else.
TEST_F(FileIo, SaveRemovesStaleTempFilesOfItsTargetOnly) {
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process that no longer runs
  const std::string dead = std::to_string(child);
  const std::string live = std::to_string(::getppid());
  const std::string stale[] = {".model.qndl." + dead + ".0.tmp", ".model.qndl." + dead + ".17.tmp"};
  const std::string kept[] = {".model.qndl." + live + ".0.tmp",  // its writer still runs
                              ".other.qndl." + dead + ".0.tmp",  // another target
                              ".model.qndl." + dead + ".x.tmp",  // not a name a save gives
                              ".model.qndl." + dead + ".0.tmp.bak", "model.qndl." + dead + ".0.tmp",
                              "notes.txt"};
  for (const std::string& name : stale) std::ofstream(Path(name), std::ios::binary) << "partial";
  for (const std::string& name : kept) std::ofstream(Path(name), std::ios::binary) << "keep";
  const std::string folderNamedLikeOne = ".model.qndl." + dead + ".3.tmp";
  std::filesystem::create_directory(Path(folderNamedLikeOne));

  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("model.qndl"), "saved", 5, error)) << error;
  EXPECT_EQ(test::FileContents(Path("model.qndl")), "saved");
  for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(test::FileContents(Path(name)), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_directory(Path(folderNamedLikeOne)));
  EXPECT_EQ(Entries(), std::size(kept) + 2);  // the kept files, the folder, the model
}

std::string ModeText(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? std::to_string(st.st_mode & 07777) : "missing";
}

// A file the user may not write is refused and stays as it was; a writable
// one is replaced and keeps its permissions; a new one is saved. The check
// is the owner's, as root may write any file.
TEST_F(FileIo, SaveRefusesAFileTheUserMayNotWrite) {
  test::OwnerWriteAccess asOwner;
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string stale = ".locked.qndl." + std::to_string(child) + ".0.tmp";  // of a killed save
  std::ofstream(Path(stale), std::ios::binary) << "partial";
  std::ofstream(Path("target.qndl"), std::ios::binary) << "old";
  ASSERT_EQ(::symlink(Path("target.qndl").c_str(), Path("link.qndl").c_str()), 0);

  const struct {
    const char* name;  // saved as
    const char* file;  // the file the save replaces
    mode_t mode;       // 0: no such file yet
    bool saved;
  } cases[] = {
      {"locked.qndl", "locked.qndl", 0444, false},
      {"link.qndl", "target.qndl", 0444, false},  // a read-only target through a link
      {"open.qndl", "open.qndl", 0640, true},
      {"new.qndl", "new.qndl", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Path(c.file);
    if (c.mode != 0) {
      std::ofstream(file, std::ios::binary) << "old";
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }
    const std::size_t entries = Entries();
    std::string error;
    EXPECT_EQ(WriteFileAtomically(Path(c.name), "new", 3, error), c.saved);
    if (c.saved) {
      EXPECT_EQ(test::FileContents(file), "new");
      if (c.mode != 0) {
        EXPECT_EQ(ModeText(file), std::to_string(c.mode));
      }
      EXPECT_EQ(Entries(), entries + (c.mode == 0 ? 1 : 0));
      continue;
    }
    EXPECT_EQ(error, kNotWritableReason);
    EXPECT_EQ(SaveFailureMessage(Path(c.name), error),
              "The file \"" + std::string(c.name) + "\" could not be saved: you do not have permission to write to it.");
    EXPECT_EQ(test::FileContents(file), "old");
    EXPECT_EQ(ModeText(file), std::to_string(c.mode));
    EXPECT_EQ(Entries(), entries);  // no temporary file, and the stale one untouched
    EXPECT_EQ(test::FileContents(Path(stale)), "partial");
  }

  // Made writable again, it is saved, and the stale file of the killed save goes.
  ASSERT_EQ(::chmod(Path("locked.qndl").c_str(), 0600), 0);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("locked.qndl"), "new", 3, error)) << error;
  EXPECT_EQ(test::FileContents(Path("locked.qndl")), "new");
  EXPECT_EQ(ModeText(Path("locked.qndl")), std::to_string(0600));
  EXPECT_FALSE(std::filesystem::exists(Path(stale)));
}

// The program's own check, for a user who is not root: a file without the
// write bit is refused, a writable one replaced. Run as that user in a
// child process when the tests run as root.
TEST_F(FileIo, ProgramsCheckRefusesReadOnlyFilesOfAUserWhoIsNotRoot) {
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  // What failed, empty when all held; run as the user.
  const auto check = [this]() -> std::string {
    std::string failures;
    const std::string locked = Path("locked.qndl"), open = Path("open.qndl");
    std::ofstream(locked, std::ios::binary) << "old";
    std::ofstream(open, std::ios::binary) << "old";
    if (::chmod(locked.c_str(), 0444) != 0 || ::chmod(open.c_str(), 0640) != 0) return "chmod failed";
    std::string error;
    if (WriteFileAtomically(locked, "new", 3, error) || error != kNotWritableReason)
      failures += "the read-only file was not refused (" + error + "); ";
    if (test::FileContents(locked) != "old" || ModeText(locked) != std::to_string(0444))
      failures += "the read-only file changed; ";
    if (!WriteFileAtomically(open, "new", 3, error)) failures += "the writable file was refused (" + error + "); ";
    if (test::FileContents(open) != "new" || ModeText(open) != std::to_string(0640))
      failures += "the writable file was not replaced with its mode; ";
    return failures;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(out[0]);
    constexpr uid_t kNobody = 65534;
    // A temporary folder closed to other users keeps the user out of dir_.
    const std::string result = ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0
                                   ? "skip"
                                   : ::access(dir_.c_str(), X_OK) != 0 ? "unreachable" : check();
    const ssize_t written = ::write(out[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(out[1]);
  std::string result;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (result == "skip") GTEST_SKIP() << "cannot run as another user here";
  if (result == "unreachable") GTEST_SKIP() << "user 65534 cannot reach " << dir_;
  EXPECT_EQ(result, "");
}

// The working folder, changed for the life of the object.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (saved_ < 0 || ::chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot change to " << folder;
  }
  ~WorkingFolder() {
    if (saved_ < 0) return;
    if (::fchdir(saved_) != 0) ADD_FAILURE() << "cannot change back";
    ::close(saved_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  int saved_;
};

// A file the user may write in a folder the user may not write cannot be
// replaced, as its temporary file cannot be made beside it. The reason names
// that folder, not the file: the folder the save writes in, that of a link's
// target, a relative one from the working folder. The file stays byte for
// byte and nothing is left behind. Tried as a user who is not root, since
// root may write into any folder.
TEST_F(FileIo, ASaveItsFolderRefusesNamesTheFolder) {
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string folder = Path("ro"), file = Path("ro/rw.pdf");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  std::ofstream(file, std::ios::binary) << "%PDF old";
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(::symlink(file.c_str(), Path("link.pdf").c_str()), 0);
  const std::string reason = "its folder \"" + folder + "\" cannot be written to (" + std::strerror(EACCES) + ")";

  WorkingFolder inTheTestsFolder(dir_);  // set back after the user, by root
  test::NotRoot user(dir_);
  if (!user.Acting()) GTEST_SKIP() << user.Why();
  for (const std::string& path : {file, Path("ro/new.pdf"), Path("link.pdf"), std::string("ro/rw.pdf"),
                                  std::string("./ro/rw.pdf")}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", 3, error));
    EXPECT_EQ(error, reason);
    FileReplacement replacement;
    error.clear();
    EXPECT_FALSE(replacement.Begin(path, error));
    EXPECT_EQ(error, reason);
    EXPECT_EQ(replacement.TempPath(), "");
    EXPECT_EQ(test::FileContents(file), "%PDF old");
    EXPECT_EQ(ModeText(file), std::to_string(0666));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(Entries(), 2u);  // the folder and the link
  }
  std::string error;
  WriteFileAtomically(file, "new", 3, error);
  EXPECT_EQ(SaveFailureMessage(file, error), "The file \"rw.pdf\" could not be saved: its folder \"" + folder +
                                                  "\" cannot be written to (Permission denied).");

  // The folder made writable, the file is replaced.
  user.Leave();
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  test::NotRoot again;
  ASSERT_TRUE(again.Acting());
  ASSERT_TRUE(WriteFileAtomically("ro/rw.pdf", "new", 3, error)) << error;
  EXPECT_EQ(test::FileContents(file), "new");
}

// Any name the file system takes can be saved: the temporary file of a long
// name stays within 255 bytes, and names that share a long beginning keep
// temporary files of their own.
TEST_F(FileIo, LongNamesSave) {
  const std::string longName = std::string(245, 'n') + ".qndl";  // 250 bytes
  const std::string sibling = std::string(245, 'n') + ".bak";    // shares 245 of them
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path(longName), "first", 5, error)) << error;
  ASSERT_TRUE(WriteFileAtomically(Path(longName), "second", 6, error)) << error;
  ASSERT_TRUE(WriteFileAtomically(Path(sibling), "other", 5, error)) << error;
  EXPECT_EQ(test::FileContents(Path(longName)), "second");
  EXPECT_EQ(test::FileContents(Path(sibling)), "other");
  EXPECT_EQ(Entries(), 2u);
}

// A writer that writes the file by its name (as Qt's printer does) writes
// the temporary file; the target changes only when the replacement is
// committed, and keeps its permissions. Uncommitted, the temporary file goes.
TEST_F(FileIo, ReplacementWrittenByNameTakesThePlaceOfTheFile) {
  const std::string path = Path("plot.pdf");
  std::ofstream(path, std::ios::binary) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string error, bytes;
  {
    FileReplacement file;
    ASSERT_TRUE(file.Begin(path, error)) << error;
    EXPECT_EQ(ModeText(file.TempPath()), std::to_string(0640));
    std::ofstream(file.TempPath(), std::ios::binary | std::ios::trunc) << "printed";
    ASSERT_TRUE(file.ReadBack(bytes, error)) << error;
    EXPECT_EQ(bytes, "printed");
    EXPECT_EQ(test::FileContents(path), "old");
    ASSERT_TRUE(file.Commit(error)) << error;
  }
  EXPECT_EQ(test::FileContents(path), "printed");
  EXPECT_EQ(ModeText(path), std::to_string(0640));
  EXPECT_EQ(Entries(), 1u);

  for (const bool discardFirst : {false, true}) {
    FileReplacement file;
    ASSERT_TRUE(file.Begin(path, error)) << error;
    std::ofstream(file.TempPath(), std::ios::binary) << "half";
    EXPECT_EQ(Entries(), 2u);
    if (discardFirst) {
      file.Discard();
      EXPECT_EQ(Entries(), 1u);
      EXPECT_FALSE(file.Commit(error));
    }
  }
  EXPECT_EQ(test::FileContents(path), "printed");
  EXPECT_EQ(Entries(), 1u);
}

// A flush the disk refuses (injected, as a full disk cannot be made here)
// fails the save with the system's reason and leaves the old file, or no
// file, and no temporary file.
TEST_F(FileIo, AFailedFlushLeavesTheFileAsItWas) {
  std::ofstream(Path("old.pdf"), std::ios::binary) << "old";
  test::FailingFlush fullDisk(ENOSPC);
  for (const char* name : {"old.pdf", "new.pdf"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path(name), "new", 3, error));
    EXPECT_EQ(error, std::strerror(ENOSPC));

    FileReplacement file;
    ASSERT_TRUE(file.Begin(Path(name), error)) << error;
    std::ofstream(file.TempPath(), std::ios::binary) << "new";
    error.clear();
    EXPECT_FALSE(file.Commit(error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_EQ(Entries(), 1u);
  }
  EXPECT_EQ(test::FileContents(Path("old.pdf")), "old");
}

// A writer that does not say why its writes failed: writing on past its
// file's end names the cause, here a file size limit (which, unlike a full
// disk, a test can set), and leaves what it wrote as it was.
TEST_F(FileIo, WriteFailureReasonNamesWhatStoppedTheWriter) {
  FileReplacement file;
  std::string error;
  ASSERT_TRUE(file.Begin(Path("plot.pdf"), error)) << error;
  std::ofstream(file.TempPath(), std::ios::binary) << std::string(1000, 'p');
  EXPECT_EQ(file.WriteFailureReason(), "");  // nothing stops it: the cause lies elsewhere

  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const std::string reason = file.WriteFailureReason();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(reason, std::strerror(EFBIG));

  std::string bytes;
  ASSERT_TRUE(file.ReadBack(bytes, error)) << error;
  EXPECT_EQ(bytes, std::string(1000, 'p'));
}

TEST(FileNameOf, TakesTheLastComponent) {
  EXPECT_EQ(FileNameOf("/home/a/model.qndl"), "model.qndl");
  EXPECT_EQ(FileNameOf("model.qndl"), "model.qndl");
  EXPECT_EQ(FileNameOf("dir/"), "dir");
}

}  // namespace
}  // namespace qd

namespace qd {
namespace {

// Paths that name something other than a regular file are refused at once:
// none of them may block the read (a named pipe without a writer would).
TEST_F(FileIo, RefusesEverythingButRegularFilesWithoutBlocking) {
  const std::string fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = Path("sock");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {fifo, "it is not a regular file"},
      {"/dev/null", "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},
      {dir_, "it is not a regular file"},
      {socketPath, std::strerror(ENXIO)},  // a socket cannot even be opened
  };
  for (const Case& c : cases) {
    FileBytes bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(c.path, 1000, bytes, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(bytes.size(), 0u);
  }
  ::close(sock);
}

}  // namespace
}  // namespace qd
