// A staged output copied into the earlier file at the commit: its bytes from the start,
// the file cut to their end (an inherited descriptor gets them at its position and keeps
// the rest); a failure before the first byte leaves the file whole, and one after it says
// that the file may be damaged.
#include "platform/staged_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/io_error.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

int Staged(const std::string& path, const std::string& bytes) {
  const int fd = OpenStagingFile(path);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  return fd;
}

TEST(StagedOutput, TheCopyTakesThePlaceOfTheFilesBytesAtTheStartOrAtTheDescriptorsPosition) {
  const std::string bytes = "the new listing\r\n";
  for (const bool truncate : {true, false}) {
    ScratchDirectory dir;
    dir.Write("OUT", std::string(5000, 'e'));
    const int staging = Staged(dir / "OUT", bytes);
    const int target =
        ::open((dir / "OUT").c_str(), O_WRONLY | O_CLOEXEC | (truncate ? 0 : O_APPEND));
    char buffer[5];  // several rounds
    CopyStaged(StagedCopy{staging, static_cast<off_t>(bytes.size()), target, truncate, dir / "OUT"},
               buffer, sizeof buffer);
    ::close(target);
    ::close(staging);
    EXPECT_EQ(dir.Read("OUT"), truncate ? bytes : std::string(5000, 'e') + bytes) << truncate;
  }
}

// Runs the copy into a file past whose first `limit` bytes no write gets (ulimit -f),
// in a child, and gives back the report, or "" when the copy succeeded.
std::string CopyPastTheLimit(const ScratchDirectory& dir, rlim_t limit) {
  const std::string bytes(20000, 'n');
  const int staging = Staged(dir / "OUT", bytes);
  int report[2];
  EXPECT_EQ(::pipe(report), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    const int target = ::open((dir / "OUT").c_str(), O_WRONLY | O_CLOEXEC);
    std::string what;
    try {
      char buffer[4096];
      CopyStaged(StagedCopy{staging, static_cast<off_t>(bytes.size()), target, true, dir / "OUT"},
                 buffer, sizeof buffer);
    } catch (const IoError& error) {
      what = error.what();
    }
    (void)::write(report[1], what.data(), what.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string what;
  char piece[256];
  for (ssize_t n; (n = ::read(report[0], piece, sizeof piece)) > 0;) {
    what.append(piece, static_cast<size_t>(n));
  }
  ::close(report[0]);
  ::close(staging);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return what;
}

TEST(StagedOutput, AFailedCopySaysWhetherTheFileMayBeDamaged) {
  {
    ScratchDirectory dir;
    dir.Write("OUT", "earlier");
    EXPECT_EQ(CopyPastTheLimit(dir, 0), "cannot write " + (dir / "OUT") + ": File too large");
    EXPECT_EQ(dir.Read("OUT"), "earlier");
  }
  {
    ScratchDirectory dir;
    dir.Write("OUT", "earlier");
    EXPECT_EQ(CopyPastTheLimit(dir, 8192), "cannot write " + (dir / "OUT") + ": File too large; " +
                                               (dir / "OUT") + " may be damaged");
  }
}

}  // namespace
}  // namespace listovane
