// New files without a name until the commit, or named and locked where the file system
// has no unnamed files; and the leftovers of killed runs, removed only when nobody holds
// them, they are this user's and they have not changed for a minute.
#include "platform/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/stale_temporaries.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

// Whether another open of the file can take its lock at once.
bool Lockable(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return locked;
}

class DirectoryFd {
 public:
  explicit DirectoryFd(const ScratchDirectory& dir)
      : fd_(::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  ~DirectoryFd() { ::close(fd_); }
  DirectoryFd(const DirectoryFd&) = delete;
  DirectoryFd& operator=(const DirectoryFd&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

TEST(TemporaryFile, AnUnnamedFileHasANameOnlyOnceGivenOneAndKeepsItWhenDisowned) {
  ScratchDirectory dir;
  const DirectoryFd directory(dir);
  {
    auto file = TemporaryFile::Create(directory.fd(), 0600, /*allow_unnamed=*/true);
    ASSERT_TRUE(file);
    EXPECT_EQ(::write(file->fd(), "new", 3), 3);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});  // given up: nothing left
  auto file = TemporaryFile::Create(directory.fd(), 0600, /*allow_unnamed=*/true);
  ASSERT_TRUE(file);
  EXPECT_EQ(::write(file->fd(), "new", 3), 3);
  ASSERT_TRUE(file->GiveName());
  const std::string name = file->name();
  EXPECT_TRUE(name.starts_with(kTemporaryPrefix));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
  EXPECT_FALSE(Lockable(dir.path() / name));  // held while the run has it
  EXPECT_EQ(dir.Read(name), "new");
  file->Disown();
  file.reset();
  EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
}

// Where the file system has no unnamed files: named from the start, held under a lock
// while open, removed when given up.
TEST(TemporaryFile, ANamedFileIsLockedWhileOpenAndRemovedWhenGivenUp) {
  ScratchDirectory dir;
  const DirectoryFd directory(dir);
  {
    auto file = TemporaryFile::Create(directory.fd(), 0600, /*allow_unnamed=*/false);
    ASSERT_TRUE(file);
    ASSERT_EQ(dir.Names(), std::vector<std::string>{file->name()});
    EXPECT_FALSE(Lockable(dir.path() / file->name()));
    EXPECT_TRUE(file->GiveName());  // it has one already
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
  errno = 0;
  EXPECT_FALSE(TemporaryFile::Create(-1, 0600, /*allow_unnamed=*/true));
  EXPECT_NE(errno, 0);
}

TEST(StaleTemporaries, OnlyALeftoverNobodyHoldsOfThisUserUnchangedForAMinuteIsRemoved) {
  ScratchDirectory dir;
  const DirectoryFd directory(dir);
  const std::string leftover = std::string(kTemporaryPrefix) + "0badc0de";
  dir.Write(leftover, "left by a killed run");
  dir.Write("CALC.txt", "not a temporary file");
  fs::create_directory(dir.path() / (std::string(kTemporaryPrefix) + "dir"));
  auto held = TemporaryFile::Create(directory.fd(), 0600, /*allow_unnamed=*/false);
  ASSERT_TRUE(held);
  std::string others;
  if (::geteuid() == 0) {
    others = std::string(kTemporaryPrefix) + "another";
    dir.Write(others, "another user's");
    ASSERT_EQ(::chown((dir.path() / others).c_str(), 65534, 65534), 0);
  }
  const std::vector<std::string> all = dir.Names();

  std::vector<std::string> removed;
  const auto note = [&removed](const std::string& name) { removed.push_back(name); };
  // Now: every file has just changed.
  RemoveStaleTemporaries(directory.fd(), std::time(nullptr), note);
  EXPECT_EQ(removed, std::vector<std::string>{});
  EXPECT_EQ(dir.Names(), all);
  // Two minutes on: the leftover goes; the one held by a live run, the directory,
  // another user's file and every other file stay.
  RemoveStaleTemporaries(directory.fd(), std::time(nullptr) + time_t{2} * kStaleSeconds, note);
  EXPECT_EQ(removed, std::vector<std::string>{leftover});
  std::vector<std::string> rest = all;
  std::erase(rest, leftover);
  EXPECT_EQ(dir.Names(), rest);
}

}  // namespace
}  // namespace listovane
