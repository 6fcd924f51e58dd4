// What becomes of the earlier files when the run writes its outputs: a run that is
// killed leaves no file behind (its new files have no name until the commit); a file
// that must be written in place is touched only at the commit, and a disk too full for
// it fails before a byte of it changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/child_io.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr char kLimitPrompt[] = "<cr> to continue program, Q will STOP Program.";

// 22 routines: the routine-limit prompt comes after the 20th.
std::string ManyRoutines() {
  std::string source = "PROGRAM Many;\r\n";
  for (int i = 1; i <= 22; ++i) {
    source += "PROCEDURE R" + std::to_string(i) + ";\r\nbegin\r\nend;\r\n";
  }
  return source + "{main program}\r\nbegin\r\nend.\r\n";
}

// A program whose listing is far larger than a small file system.
std::string BigSource() {
  std::string source = "PROGRAM Big;\r\nbegin\r\n";
  for (int i = 0; i < 20000; ++i) source += "  x := 0; { note }\r\n";
  return source + "end.\r\n";
}

std::string Err(const BinaryRun& run, const std::string& what, const std::string& name,
                const std::string& reason) {
  return "listovane: " + what + " " + (run.dir() / name).string() + ": " + reason + "\n";
}

// A run held at the routine-limit prompt, then answered or sent a signal.
class HeldRun {
 public:
  HeldRun(const BinaryRun& run, const std::vector<std::string>& arguments,
          std::optional<uid_t> user = std::nullopt)
      : out_(run.dir().string() + ".out"), err_(run.dir().string() + ".err") {
    ChildSetup setup;
    setup.in = keyboard_.read;
    setup.out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    setup.err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    setup.user = user;
    pid_ = run.Start(arguments, setup);
    keyboard_.CloseRead();
    ::close(setup.out);
    ::close(setup.err);
    held_ = WaitUntil([this] { return Slurp(out_).find(kLimitPrompt) != std::string::npos; });
  }
  ~HeldRun() {
    if (!ended_) ::kill(pid_, SIGKILL), WaitForChild(pid_, kHoldTimeout);
    fs::remove(out_);
    fs::remove(err_);
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  bool held() const { return held_; }
  ChildEnd Answer(const std::string& key) {
    EXPECT_EQ(::write(keyboard_.write, key.data(), key.size()), static_cast<ssize_t>(key.size()));
    keyboard_.CloseWrite();
    return End();
  }
  ChildEnd Signal(int signal) {
    ::kill(pid_, signal);
    return End();
  }
  std::string err() const { return Slurp(err_); }

 private:
  ChildEnd End() {
    ended_ = true;
    return WaitForChild(pid_, kHoldTimeout);
  }

  fs::path out_;
  fs::path err_;
  Pipe keyboard_;
  pid_t pid_ = -1;
  bool held_ = false;
  bool ended_ = false;
};

// A tmpfs mounted on a directory while it lives.
class Mounted {
 public:
  Mounted(const fs::path& where, const std::string& options) : where_(where) {
    fs::create_directories(where);
    mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~Mounted() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  Mounted(const Mounted&) = delete;
  Mounted& operator=(const Mounted&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// A SIGKILL can come at any moment: the new files have no name, so nothing is left of
// them, and every earlier file is as it was (they were once hidden files left forever).
TEST(EarlierFilesEndToEnd, ARunKilledBeforeTheCommitLeavesNothingBehind) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"listing file and copy", {"/MANY.PAS", "/-1", "/3"}},
      {"printer file and copy", {"/MANY.PAS", "/1", "/3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BinaryRun run;
    run.Write("MANY.PAS", ManyRoutines());
    run.Write("MANY.txt", "earlier listing\r\n");
    run.Write("MANY.pxs", "earlier copy\r\n");
    run.Write("LPT1", "earlier printout\r\n");
    const auto before = DirectoryState(run.dir());
    HeldRun held(run, c.arguments);
    ASSERT_TRUE(held.held());
    const ChildEnd end = held.Signal(SIGKILL);
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

// A file that is written in place (here: its directory takes no new file for this user)
// gets the run's bytes only at the commit: a run ended before that, by any signal,
// leaves it whole (it was once emptied when the run started); one that ends by itself
// fills it, the same file.
TEST(EarlierFilesEndToEnd, AFileWrittenInPlaceIsTouchedOnlyAtTheCommit) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to run the binary as another user";
  for (const int signal : {SIGTERM, SIGKILL, 0}) {
    SCOPED_TRACE(signal);
    BinaryRun run;
    fs::permissions(run.dir(), fs::perms(0755));
    run.Write("src/MANY.PAS", ManyRoutines());
    run.Write("src/MANY.txt", "earlier listing\r\n");
    run.Write("src/MANY.pxs", "earlier copy\r\n");
    fs::permissions(run.dir() / "src/MANY.txt", fs::perms(0666));
    fs::permissions(run.dir() / "src/MANY.pxs", fs::perms(0666));
    fs::permissions(run.dir() / "src", fs::perms(0755));
    run.SetEnv("LISTOVANE_PRINTER", "/dev/null");
    const auto before = DirectoryState(run.dir() / "src");
    struct stat earlier;
    ASSERT_EQ(::stat((run.dir() / "src/MANY.txt").c_str(), &earlier), 0);

    HeldRun held(run, {"/src/MANY.PAS", "/-1", "/3"}, kNobody);
    ASSERT_TRUE(held.held());
    EXPECT_EQ(DirectoryState(run.dir() / "src"), before);
    if (signal != 0) {
      EXPECT_EQ(held.Signal(signal).signal, signal);
      EXPECT_EQ(DirectoryState(run.dir() / "src"), before);
      continue;
    }
    EXPECT_EQ(held.Answer("\r").exit_code, 0) << held.err();
    const std::string listing = run.Read("src/MANY.txt");
    EXPECT_NE(listing.find("PROCEDURE"), std::string::npos);
    EXPECT_EQ(listing.find("earlier"), std::string::npos);
    struct stat after;
    ASSERT_EQ(::stat((run.dir() / "src/MANY.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, earlier.st_ino);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});
  }
}

// A file written in place on a file system that cannot hold the new bytes: its room is
// reserved before a byte is copied, so the run fails and the file is whole.
TEST(EarlierFilesEndToEnd, AFileWrittenInPlaceOnAFullDiskStaysWhole) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to mount a file system";
  BinaryRun run;
  const Mounted small(run.dir() / "src", "size=128k");
  ASSERT_TRUE(small.mounted());
  run.Write("BIG.PAS", BigSource());
  // Two names of one file: it is written in place, so that both see the listing.
  run.Write("src/BIG.txt", "earlier listing\r\n");
  fs::create_hard_link(run.dir() / "src/BIG.txt", run.dir() / "src/other-name.txt");
  fs::create_symlink("src/BIG.txt", run.dir() / "BIG.txt");
  const auto before = DirectoryState(run.dir());
  const RunResult result = run.Run({"/BIG.PAS", "/-1"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, Err(run, "cannot write", "BIG.txt", "No space left on device"));
  EXPECT_EQ(DirectoryState(run.dir()), before);
}

}  // namespace
}  // namespace listovane::testing
