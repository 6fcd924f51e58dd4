// What becomes of the earlier files when the run writes its outputs: a run that is
// killed leaves no file behind (its new files have no name until the commit); a file
// that must be written in place is touched only at the commit, and a disk too full for
// it fails before a byte of it changes; an output that cannot take its place gives the
// others theirs back; a replacement keeps owner, group, mode and ACL, or the file is
// written in place; the names of inherited descriptors write through them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/child_io.h"
#include "e2e/file_state.h"
#include "scratch_directory.h"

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
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.Write("MANY.PAS", ManyRoutines());
    run.Write("MANY.txt", "earlier listing\r\n");
    run.Write("MANY.pxs", "earlier copy\r\n");
    run.Write("LPT1", "earlier printout\r\n");
    const auto before = DirectoryState(run.dir());
    HeldRun held(run, test_case.arguments);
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

// A bind mount of a single file (common in containers) cannot be renamed over: such a
// file, the printer LPT1 or a copy file, is written in place, through the mount.
TEST(EarlierFilesEndToEnd, ASingleFileBindMountIsWrittenInPlace) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to mount";
  struct Case {
    const char* name;
    const char* mounted;  // the output on which a file is bind-mounted
    std::vector<std::string> arguments;
    const char* expected_case;
    const char* expected_file;
  };
  const Case cases[] = {
      {"copy file", "CALC.pxs", {"/CALC", "/-1", "/3", "/0"}, "calc-listing-1", "CALC.pxs"},
      {"printer", "LPT1", {"/CALC", "/1", "/1", "/1"}, "calc-printer-1", "LPT1"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
    run.Write("CALC.txt", "earlier listing\r\n");
    run.Write(test_case.mounted, "earlier file\r\n");
    run.Write("outside/mounted", "the mounted file\r\n");
    const fs::path target = run.dir() / test_case.mounted;
    ASSERT_EQ(
        ::mount((run.dir() / "outside/mounted").c_str(), target.c_str(), nullptr, MS_BIND, nullptr),
        0);
    const RunResult result = run.Run(test_case.arguments);
    ::umount2(target.c_str(), MNT_DETACH);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_BYTES(run.Read("outside/mounted"),
                 Expected(test_case.expected_case, test_case.expected_file));
    EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});
  }
}

// When an output cannot take its place at the commit (a bind mount or an immutable flag
// put on it while the run was at a question), those that took theirs before it give
// them back: every earlier file is as it was (the listing was once replaced already).
TEST(EarlierFilesEndToEnd, AnOutputThatCannotTakeItsPlaceGivesTheOthersBack) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to mount and to set file flags";
  ASSERT_TRUE(ToolInstalled("chattr")) << "needs chattr (e2fsprogs)";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> block;  // makes MANY.pxs impossible to rename over
    std::function<void(const fs::path&)> unblock;
    const char* reason;
  };
  const Case cases[] = {
      {"bind mount",
       [](const fs::path& copy) {
         ASSERT_EQ(::mount("/dev/null", copy.c_str(), nullptr, MS_BIND, nullptr), 0);
       },
       [](const fs::path& copy) { ::umount2(copy.c_str(), MNT_DETACH); },
       "Device or resource busy"},
      {"immutable flag",
       [](const fs::path& copy) {
         ASSERT_EQ(std::system(("chattr +i " + copy.string()).c_str()), 0);
       },
       [](const fs::path& copy) { (void)std::system(("chattr -i " + copy.string()).c_str()); },
       "Operation not permitted"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.Write("MANY.PAS", ManyRoutines());
    run.Write("MANY.txt", "earlier listing\r\n");
    run.Write("MANY.pxs", "earlier copy\r\n");
    const auto before = DirectoryState(run.dir());
    HeldRun held(run, {"/MANY.PAS", "/-1", "/3"});
    ASSERT_TRUE(held.held());
    test_case.block(run.dir() / "MANY.pxs");
    const ChildEnd end = held.Answer("Q");
    test_case.unblock(run.dir() / "MANY.pxs");
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(held.err(), Err(run, "cannot write", "MANY.pxs", test_case.reason));
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

// The command's streams pass through a directory of its own: tests run side by side,
// and a shared one would hand one test another's output.
std::string Shell(const std::string& command) {
  const ScratchDirectory streams;
  const RunResult result = RunShellCommand(command, streams.path());
  EXPECT_EQ(result.exit_code, 0) << command << ": " << result.err;
  return result.out;
}

// What a file's replacement must keep: its owner and group (root replaces another
// user's file), its access ACL with its named entries and the mode bits that hold the
// ACL's mask; a new file in a directory with a default ACL gets no ACL that the earlier
// file lacked; a file with a second name is written in place, so both names see the
// listing; an append-only file stops the run before anything changes.
TEST(EarlierFilesEndToEnd, AReplacementKeepsOwnerGroupModeAndAclOrTheFileIsWrittenInPlace) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to give files to another user";
  ASSERT_TRUE(ToolInstalled("setfacl")) << "needs setfacl (the acl package)";
  ASSERT_TRUE(ToolInstalled("chattr")) << "needs chattr (e2fsprogs)";
  const std::vector<std::string> arguments = {"/CALC", "/-1", "/3", "/0"};
  const auto prepare = [](BinaryRun& run) {
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
    run.Write("CALC.txt", "earlier listing\r\n");
    run.Write("CALC.pxs", "earlier copy\r\n");
  };
  {
    SCOPED_TRACE("owner, group and access ACL");
    BinaryRun run;
    prepare(run);
    const std::string listing = (run.dir() / "CALC.txt").string();
    ASSERT_EQ(::chown(listing.c_str(), kNobody, kNobody), 0);
    Shell("chmod 0640 " + listing + " && setfacl -m u:daemon:rw " + listing);
    const std::string acl = Shell("getfacl -cn " + listing);
    const RunResult result = run.Run(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_BYTES(run.Read("CALC.txt"), Expected("calc-listing-1", "CALC.txt"));
    EXPECT_EQ(Shell("getfacl -cn " + listing), acl);
    struct stat st;
    ASSERT_EQ(::stat(listing.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0660u);  // the ACL's mask in the group bits
  }
  {
    SCOPED_TRACE("a default ACL of the directory");
    BinaryRun run;
    prepare(run);
    Shell("setfacl -d -m u:daemon:rwx " + run.dir().string());
    const std::string copy = (run.dir() / "CALC.pxs").string();
    Shell("setfacl -b " + copy + " && chmod 0644 " + copy);
    const RunResult result = run.Run(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_BYTES(run.Read("CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));
    EXPECT_EQ(Shell("getfacl -cn " + copy), "user::rw-\ngroup::r--\nother::r--\n\n");
  }
  {
    SCOPED_TRACE("a second name");
    BinaryRun run;
    prepare(run);
    fs::create_hard_link(run.dir() / "CALC.txt", run.dir() / "kept.txt");
    const RunResult result = run.Run(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_BYTES(run.Read("kept.txt"), Expected("calc-listing-1", "CALC.txt"));
    EXPECT_EQ(fs::hard_link_count(run.dir() / "CALC.txt"), 2u);
  }
  {
    SCOPED_TRACE("append-only");
    BinaryRun run;
    prepare(run);
    const std::string copy = (run.dir() / "CALC.pxs").string();
    Shell("chattr +a " + copy);
    const auto before = DirectoryState(run.dir());
    const RunResult result = run.Run(arguments);
    EXPECT_EQ(DirectoryState(run.dir()), before);
    Shell("chattr -a " + copy);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, Err(run, "cannot create", "CALC.pxs", "Operation not permitted"));
  }
}

// The names of an inherited descriptor are written through it, never opened again: a
// log opened for appending keeps its earlier lines, and gets the stream only when the
// run ends by itself.
TEST(EarlierFilesEndToEnd, TheNamesOfAnInheritedDescriptorWriteThroughIt) {
  const std::string stream = Expected("calc-printer-1", "LPT1");
  for (const char* printer : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/dev/stderr"}) {
    SCOPED_TRACE(printer);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
    run.SetEnv("LISTOVANE_PRINTER", printer);
    const fs::path log = run.dir().string() + ".log";
    run.Write("../" + log.filename().string(), "earlier line\n");
    ChildSetup setup;
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const bool to_stderr = std::string(printer) == "/dev/stderr";
    const int other = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    setup.out = to_stderr ? other : fd;
    setup.err = to_stderr ? fd : other;
    const ChildEnd end = WaitForChild(run.Start({"/CALC", "/1", "/1", "/1"}, setup), kHoldTimeout);
    ::close(fd);
    ::close(other);
    EXPECT_EQ(end.exit_code, 0);
    const std::string text = Slurp(log);
    fs::remove(log);
    EXPECT_TRUE(text.starts_with("earlier line\n")) << text.substr(0, 40);
    ASSERT_GE(text.size(), stream.size());
    EXPECT_BYTES(text.substr(text.size() - stream.size()), stream);
  }
  {
    SCOPED_TRACE("a run ended at a question");
    BinaryRun run;
    run.Write("MANY.PAS", ManyRoutines());
    run.SetEnv("LISTOVANE_PRINTER", "/dev/stderr");
    const fs::path log = run.dir().string() + ".log";
    run.Write("../" + log.filename().string(), "earlier line\n");
    Pipe keyboard;
    ChildSetup setup;
    setup.in = keyboard.read;
    const fs::path out = run.dir().string() + ".out";
    setup.out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    setup.err = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const pid_t pid = run.Start({"/MANY.PAS", "/1", "/3"}, setup);
    keyboard.CloseRead();
    ::close(setup.out);
    ::close(setup.err);
    EXPECT_TRUE(WaitUntil([&] { return Slurp(out).find(kLimitPrompt) != std::string::npos; }));
    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitForChild(pid, kHoldTimeout).signal, SIGTERM);
    EXPECT_EQ(Slurp(log), "earlier line\n");
    fs::remove(log);
    fs::remove(out);
  }
}

// A start directory deeper than the host's path limit (4095 bytes): its files are
// opened from it, never by their whole path, so the run lists as anywhere else.
TEST(EarlierFilesEndToEnd, AStartDirectoryDeeperThanThePathLimitLists) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
  run.UnsetEnv("LISTOVANE_PRINTER");  // LPT1 in the start directory
  const fs::path expected = fs::path(LISTOVANE_FIXTURES).parent_path() / "expected";
  const std::string part(200, 'd');  // 25 levels: 5,025 bytes below the run directory
  const std::string script =
      "set -e; top=$PWD; trap 'cd \"$top\" && rm -rf " + part + "' EXIT; " +
      "for i in $(seq 25); do mkdir " + part + "; cd -P " + part + "; done; " +
      "cp -p \"$top/CALC.PAS\" .; " + "\"$0\" /CALC.PAS /-1 /3 /0 >/dev/null; " +
      "cmp CALC.txt \"$1/calc-listing-1/CALC.txt\"; cmp CALC.pxs \"$1/calc-listing-1/CALC.pxs\"; " +
      "\"$0\" /CALC.PAS /1 /1 /1 >/dev/null; cmp LPT1 \"$1/calc-printer-1/LPT1\"; " +
      "test \"$(find . -name '.listovane-*')\" = ''";
  const RunResult result =
      run.RunProgram("/bin/sh", {"-c", script, LISTOVANE_BINARY, expected.string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

// The hidden file a killed run left (here: an earlier version's, or one of a file system
// without unnamed files) is removed by the next run that writes into its directory, once
// it has not changed for a minute, and the run says so; a fresh one stays.
TEST(EarlierFilesEndToEnd, ALeftoverOfAKilledRunIsRemovedByTheNextRunThatWritesThere) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to mount a file system";
  ASSERT_TRUE(ToolInstalled("debugfs")) << "needs debugfs (e2fsprogs)";
  BinaryRun run;
  const std::string image = (run.dir() / "fs.img").string();
  const std::string old_name = ".listovane-0badc0de";
  const std::string fresh_name = ".listovane-1ea51ea5";
  // Written with debugfs, which can give a file a change time in the past.
  Shell("truncate -s 4M " + image + " && mkfs.ext4 -q -F " + image + " && debugfs -w -R 'write " +
        "/dev/null " + old_name + "' " + image + " && debugfs -w -R 'write /dev/null " +
        fresh_name + "' " + image + " && debugfs -w -R 'set_inode_field " + old_name +
        " ctime 20000101000000' " + image + " && debugfs -w -R 'set_inode_field " + old_name +
        " mtime 20000101000000' " + image + " && mkdir " + (run.dir() / "src").string() +
        " && mount -o loop " + image + " " + (run.dir() / "src").string());
  run.AddFixture("examples/CALC.PAS", "src/CALC.PAS");
  run.SetEnv("LISTOVANE_PRINTER", "/dev/null");
  const RunResult result = run.Run({"/src/CALC", "/-1"});
  const bool old_left = run.Exists("src/" + old_name);
  const bool fresh_left = run.Exists("src/" + fresh_name);
  ::umount2((run.dir() / "src").c_str(), MNT_DETACH);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "listovane: removed " + (run.dir() / "src" / old_name).string() +
                            ", the temporary file of a run that was ended\n");
  EXPECT_FALSE(old_left);
  EXPECT_TRUE(fresh_left);
}

}  // namespace
}  // namespace listovane::testing
