#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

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

TEST_F(FileIo, FailedWritesLeaveNothingBehind) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("no/folder/x"), "x", 1, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  std::filesystem::create_directory(Path("sub"));
  EXPECT_FALSE(WriteFileAtomically(Path("sub"), "x", 1, error));
  EXPECT_EQ(error, std::strerror(EISDIR));
  EXPECT_TRUE(std::filesystem::is_directory(Path("sub")));
  EXPECT_EQ(Entries(), 1u);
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
