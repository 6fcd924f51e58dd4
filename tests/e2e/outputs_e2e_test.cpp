// The outputs replace earlier files whole or not at all: a run that fails or is ended
// by a signal leaves every file as it was and no temporary file behind; a run that ends
// by itself replaces the files (through a link, with their permission bits), also at
// the stop at "Q"; and no output is ever another file of the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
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

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// A program whose printer stream is far larger than a pipe and the output buffer.
std::string BigSource() {
  std::string source = "PROGRAM Big;\r\nbegin\r\n";
  // Each pass adds 20 bytes, so the loop alone makes 20 × 20,000 = 400,000 bytes, four times the
  // limit of 100,000 bytes that the disk-full cases set.
  for (int i = 0; i < 20000; ++i) source += "  x := 0; { note }\r\n";
  return source + "end.\r\n";
}

// 22 routines: the routine-limit prompt comes after the 20th.
std::string ManyRoutines() {
  std::string source = "PROGRAM Many;\r\n";
  // 22 leaves two routines after the 20th, so the run still has text to list when the prompt holds
  // it.
  for (int i = 1; i <= 22; ++i) {
    source += "PROCEDURE R" + std::to_string(i) + ";\r\nbegin\r\nend;\r\n";
  }
  return source + "{main program}\r\nbegin\r\nend.\r\n";
}

// Searched for in the captured output to tell that the run has reached the prompt, so it must
// match the program's text exactly.
constexpr char kLimitPrompt[] = "<cr> to continue program, Q will STOP Program.";

// Builds the whole expected error output, final newline included, as callers compare for equality:
// "cannot write", "BIG.txt" and "File too large" give "listovane: cannot write <run
// directory>/BIG.txt: File too large\n". The name is taken below the run directory, so
// "src/CALC.pxs" works too.
std::string Err(const BinaryRun& run, const std::string& what, const std::string& name,
                const std::string& reason) {
  return "listovane: " + what + " " + (run.dir() / name).string() + ": " + reason + "\n";
}

// Where a run is held before the signal is sent.
enum class Hold {
  kNone,         // the run ends by itself
  kLimitPrompt,  // waiting for the key at the routine-limit prompt
  kPrinterFifo,  // blocked writing the printer, a FIFO whose reader stopped reading
};

// A case ends in one of two ways, chosen by `signal`: 0 expects exit code 1 and the text from
// `err`, so `err` must be set; a signal number expects death by that signal, and `err` may be null
// because it is not called.
struct FailureCase {
  std::string name;
  std::function<void(BinaryRun&)> prepare;
  std::vector<std::string> arguments;
  Hold hold = Hold::kNone;
  int signal = 0;
  std::optional<rlim_t> file_size_limit;
  // The report of a run that ends with exit code 1 (a function of the run directory).
  std::function<std::string(const BinaryRun&)> err;
  bool file_size_signal_default = false;  // see ChildSetup
};

TEST(NothingLostEndToEnd, AFailedOrKilledRunLeavesEveryFileAsItWas) {
  const auto calc = [](BinaryRun& run) {
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    run.Write("CALC.txt", "earlier listing\r\n");
    run.Write("CALC.pxs", "earlier copy\r\n");
  };
  const auto big = [](BinaryRun& run) {
    run.Write("BIG.PAS", BigSource());
    run.Write("BIG.txt", "earlier listing\r\n");
    run.Write("BIG.pxs", "earlier copy\r\n");
  };
  const auto many = [](BinaryRun& run) {
    run.Write("MANY.PAS", ManyRoutines());
    run.Write("MANY.txt", "earlier listing\r\n");
    run.Write("MANY.pxs", "earlier copy\r\n");
  };
  // Captures `big` by value and runs it first, so the FIFO joins the same source and earlier
  // files. The FIFO has to exist before the directory is recorded and before the reader opens it.
  // A failed ASSERT leaves only this lambda, not the test.
  const auto fifo_printer = [big](BinaryRun& run) {
    big(run);
    ASSERT_EQ(::mkfifo((run.dir() / "PRN").c_str(), 0600), 0);
    run.SetEnv("LISTOVANE_PRINTER", (run.dir() / "PRN").string());
  };
  std::vector<FailureCase> cases = {
      {"missing printer command file",
       calc,
       {"/CALC.PAS", "/-7", "/3"},
       Hold::kNone,
       0,
       {},
       [](const BinaryRun& run) {
         // `calc` puts no CMDprnt7.lst into the run directory, which is what makes this case fail.
         return Err(run, "cannot read printer command file", "CMDprnt7.lst",
                    "No such file or directory");
       }},
      {"printer on a full device",
       [calc](BinaryRun& run) {
         calc(run);
         // Every write to /dev/full fails with ENOSPC, so the printer fails without a disk having
         // to be filled.
         run.SetEnv("LISTOVANE_PRINTER", "/dev/full");
       },
       {"/CALC.PAS", "/1", "/3"},
       Hold::kNone,
       0,
       {},
       [](const BinaryRun&) {
         return std::string("listovane: cannot write /dev/full: No space left on device\n");
       }},
      {"listing file on a full disk",
       big,
       {"/BIG.PAS", "/-1", "/3"},
       Hold::kNone,
       0,
       100000,
       [](const BinaryRun& run) { return Err(run, "cannot write", "BIG.txt", "File too large"); }},
      {"listing file past ulimit -f, SIGXFSZ at its default",
       big,
       {"/BIG.PAS", "/-1", "/3"},
       Hold::kNone,
       0,
       100000,
       [](const BinaryRun& run) { return Err(run, "cannot write", "BIG.txt", "File too large"); },
       true},
      {"SIGTERM in the middle of the printer stream",
       fifo_printer,
       {"/BIG.PAS", "/1", "/3"},
       Hold::kPrinterFifo,
       SIGTERM,
       {},
       nullptr},
  };
  // The three signals share everything but the number, which also goes into the trace name: SIGINT
  // gives "signal 2 at the routine-limit prompt".
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    cases.push_back({"signal " + std::to_string(signal) + " at the routine-limit prompt",
                     many,
                     {"/MANY.PAS", "/-1", "/3"},
                     Hold::kLimitPrompt,
                     signal,
                     {},
                     nullptr});
  }

  for (const FailureCase& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    test_case.prepare(run);
    // Taken after the preparation and before the start, so that it holds the earlier files, and
    // the FIFO if there is one, but nothing the run did.
    const auto before = DirectoryState(run.dir());

    // Nothing is written to this pipe and its write end stays open here, so a run that asks for a
    // key waits instead of seeing the end of its input.
    Pipe keyboard;
    std::optional<FifoReader> printer;
    // The reader must be there before the run starts, since opening a FIFO for writing normally
    // blocks until one exists. `printer` is filled for this hold alone and is used below only
    // under the same condition.
    if (test_case.hold == Hold::kPrinterFifo) printer.emplace((run.dir() / "PRN").string());
    ChildSetup setup;
    setup.in = keyboard.read;
    // The two output files lie beside the run directory, not in it, or they would show up in the
    // comparison of its state. A run directory named "x" gets "x.out" and "x.err". Being files
    // rather than pipes, they can be read again from the start while the run is held, and never
    // block it.
    const fs::path out = run.dir() / "../" / (run.dir().filename().string() + ".out");
    const fs::path err = run.dir() / "../" / (run.dir().filename().string() + ".err");
    setup.out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    setup.err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    setup.file_size_limit = test_case.file_size_limit;
    setup.file_size_signal_default = test_case.file_size_signal_default;
    const pid_t pid = run.Start(test_case.arguments, setup);
    // The test gives up its own copies only after the start, because the child takes its streams
    // from them.
    keyboard.CloseRead();
    ::close(setup.out);
    ::close(setup.err);

    if (test_case.hold == Hold::kLimitPrompt) {
      // EXPECT, not ASSERT: if the prompt never comes, the test must still go on to signal the
      // child and wait for it instead of leaving it behind.
      EXPECT_TRUE(WaitUntil([&] {
        // Each poll opens the file anew and searches all of it, so a prompt that arrives in two
        // writes is found once its second part is there.
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        return text.find(kLimitPrompt) != std::string::npos;
      }));
    } else if (test_case.hold == Hold::kPrinterFifo) {
      // The first 1000 bytes prove that the stream has begun. After them nothing more is read, so
      // the FIFO fills up and the run is caught in the middle of its printer stream when the
      // signal comes.
      EXPECT_EQ(printer->Read(1000).size(), 1000u);
      EXPECT_TRUE(WaitUntil([&] { return printer->Full(); }));
    }
    if (test_case.signal != 0) ::kill(pid, test_case.signal);
    const ChildEnd end = WaitForChild(pid, kHoldTimeout);
    ASSERT_FALSE(end.timed_out);
    if (test_case.signal != 0) {
      // The run has to die of the signal itself: one that caught it, cleaned up and then called
      // exit would show an exit code here and fail.
      EXPECT_EQ(end.signal, test_case.signal);
    } else {
      EXPECT_EQ(end.exit_code, 1);
      std::ifstream in(err);
      // The whole error output is compared, so a second line or a missing newline fails too.
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), test_case.err(run));
    }
    EXPECT_EQ(DirectoryState(run.dir()), before);
    fs::remove(out);
    fs::remove(err);
  }
}

TEST(NothingLostEndToEnd, ARunThatEndsReplacesTheFilesThroughTheirLinksKeepingTheirModes) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  // The results are compared byte for byte with stored files, so the source gets the file time
  // that belongs to them.
  SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
  // The listing file is a link into another directory; the copy an earlier file of
  // mode 0640.
  run.Write("keep/listing", "earlier listing\r\n");
  // No single umask turns 0666 into both 0604 here and 0640 below, so the two modes can be right
  // at the end only if each was carried over from its earlier file.
  fs::permissions(run.dir() / "keep/listing", fs::perms(0604));
  // The target is relative and resolves from the link's own directory. A run that renamed its new
  // file over CALC.txt would turn the link into a plain file and leave keep/listing old; the
  // checks below look at both.
  fs::create_symlink("keep/listing", run.dir() / "CALC.txt");
  run.Write("CALC.pxs", "earlier copy\r\n");
  fs::permissions(run.dir() / "CALC.pxs", fs::perms(0640));

  const RunResult result = run.Run({"/CALC", "/-1", "/3", "/0"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(fs::is_symlink(run.dir() / "CALC.txt"));
  EXPECT_BYTES(run.Read("keep/listing"), Expected("calc-listing-1", "CALC.txt"));
  EXPECT_BYTES(run.Read("CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));
  EXPECT_EQ(fs::status(run.dir() / "keep/listing").permissions(), fs::perms(0604));
  EXPECT_EQ(fs::status(run.dir() / "CALC.pxs").permissions(), fs::perms(0640));
  EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});
}

TEST(NothingLostEndToEnd, ANewFileGetsTheModeOfTheUmask) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  // The umask can be read only by setting it, so it is set to 0 and put back at once, before the
  // run inherits it.
  const mode_t umask = ::umask(0);
  ::umask(umask);
  const RunResult result = run.Run({"/HELLO.PAS", "/1", "/3"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  for (const std::string file : {"LPT1", "HELLO.pxs"}) {
    // Neither file existed before the run, so no earlier mode can be kept. With a umask of 022 the
    // expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(fs::status(run.dir() / file).permissions(), fs::perms(0666 & ~umask)) << file;
  }
}

TEST(NothingLostEndToEnd, TheStopAtQReplacesTheFilesWithWhatTheyHold) {
  BinaryRun run;
  run.Write("MANY.PAS", ManyRoutines());
  run.Write("MANY.txt", "earlier listing\r\n");
  run.Write("MANY.pxs", "earlier copy\r\n");
  // The "Q" is the run's input and answers the prompt after the 20th routine. Unlike an end by a
  // signal, this stop counts as success, with exit code 0.
  const RunResult result = run.Run({"/MANY.PAS", "/-1", "/3"}, "Q");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The set-up strings and the heading, then nothing: the stop came in the first pass.
  const std::string listing = run.Read("MANY.txt");
  // The first and the last match are the same place, so the heading is not repeated.
  EXPECT_EQ(listing.rfind("This is file named: "), listing.find("This is file named: "));
  EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
  EXPECT_EQ(listing.find("PROCEDURE"), std::string::npos);
  // The copy had received nothing by the time of the stop, and even so the earlier text is gone:
  // an empty result replaces a file like any other.
  EXPECT_EQ(run.Read("MANY.pxs"), "");
  EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});
}

// `refused` decides what a case expects: with a name, the run must fail with "cannot create
// <name>: it is also the <role>" and change nothing; with "", it must succeed.
struct RoleCase {
  std::string name;
  std::function<void(BinaryRun&)> prepare;
  std::string printer;  // LISTOVANE_PRINTER, below the run directory
  std::vector<std::string> arguments;
  std::string refused;  // the output refused, below the run directory; "" for none
  std::string role;     // what it also is
};

TEST(NothingLostEndToEnd, EachOutputIsAFileOfItsOwnAndNoneIsAFileTheRunReads) {
  const auto plain = [](BinaryRun& run) {
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
  };
  // Makes a preparation that runs `plain` and then one more step on the directory. Both are
  // captured by value: the result outlives the call, and a reference to `more` would by then point
  // to a temporary that is gone.
  const auto with = [plain](const std::function<void(const fs::path&)>& more) {
    return [plain, more](BinaryRun& run) {
      plain(run);
      more(run.dir());
    };
  };
  // The refused output is reported under the name the run was given: PRN, a link to CALC.PAS, is
  // refused as PRN. The hard links have no target to resolve, so comparing resolved names would
  // miss them. In the cases "not yet there" no file exists to compare, so there the names must
  // tell.
  const std::vector<RoleCase> cases = {
      {"printer is the command file",
       plain,
       "CMDprnt7.lst",
       {"/CALC.PAS", "/7"},
       "CMDprnt7.lst",
       "printer command file"},
      {"printer is the command file under another case",
       with([](const fs::path& dir) { fs::rename(dir / "CMDprnt7.lst", dir / "cmdprnt7.LST"); }),
       "cmdprnt7.LST",
       {"/CALC.PAS", "/7"},
       "cmdprnt7.LST",
       "printer command file"},
      {"printer is the copy file",
       with([](const fs::path& dir) { std::ofstream(dir / "CALC.pxs") << "earlier copy"; }),
       "CALC.pxs",
       {"/CALC.PAS", "/1", "/3"},
       "CALC.pxs",
       "copy file"},
      {"printer is the copy file, not yet there",
       plain,
       "CALC.pxs",
       {"/CALC.PAS", "/1", "/3"},
       "CALC.pxs",
       "copy file"},
      {"printer is the source", plain, "CALC.PAS", {"/CALC.PAS", "/1"}, "CALC.PAS", "source file"},
      {"printer is a link to the source",
       with([](const fs::path& dir) { fs::create_symlink("CALC.PAS", dir / "PRN"); }),
       "PRN",
       {"/CALC.PAS", "/1"},
       "PRN",
       "source file"},
      {"printer is a hard link of the source",
       with([](const fs::path& dir) { fs::create_hard_link(dir / "CALC.PAS", dir / "PRN"); }),
       "PRN",
       {"/CALC.PAS", "/1"},
       "PRN",
       "source file"},
      {"listing file is the source",
       with([](const fs::path& dir) { fs::copy_file(dir / "CALC.PAS", dir / "CALC.txt"); }),
       "LPT1",
       {"/CALC.txt", "/-1"},
       "CALC.txt",
       "source file"},
      {"listing file is a link to the source",
       with([](const fs::path& dir) { fs::create_symlink("CALC.PAS", dir / "CALC.txt"); }),
       "LPT1",
       {"/CALC.PAS", "/-1"},
       "CALC.txt",
       "source file"},
      {"copy file is a hard link of the source",
       with([](const fs::path& dir) { fs::create_hard_link(dir / "CALC.PAS", dir / "CALC.pxs"); }),
       "LPT1",
       {"/CALC.PAS", "/0", "/3"},
       "CALC.pxs",
       "source file"},
      {"listing file is a link to the command file",
       with([](const fs::path& dir) { fs::create_symlink("CMDprnt7.lst", dir / "CALC.txt"); }),
       "LPT1",
       {"/CALC.PAS", "/-7"},
       "CALC.txt",
       "printer command file"},
      {"listing file and copy file are one, not yet there",
       with([](const fs::path& dir) { fs::create_symlink("CALC.txt", dir / "CALC.pxs"); }),
       "LPT1",
       {"/CALC.PAS", "/-1", "/3"},
       "CALC.txt",
       "copy file"},
      {"source and command file may be one", plain, "LPT1", {"/CMDprnt7.lst", "/7"}, "", ""},
  };
  for (const RoleCase& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    test_case.prepare(run);
    run.SetEnv("LISTOVANE_PRINTER", (run.dir() / test_case.printer).string());
    const auto before = DirectoryState(run.dir());
    const RunResult result = run.Run(test_case.arguments, "\r");
    // Reading one file in two roles is allowed. Such a run creates LPT1, so the directory does
    // change and the comparison below is skipped.
    if (test_case.refused.empty()) {
      EXPECT_EQ(result.exit_code, 0) << result.err;
      EXPECT_TRUE(run.Exists("LPT1"));
      continue;
    }
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err,
              Err(run, "cannot create", test_case.refused, "it is also the " + test_case.role));
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

TEST(NothingLostEndToEnd, DevicesAndFifosAreWrittenInPlace) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
  // If the copy were written to a temporary file and renamed over this name, the link would become
  // a plain file; the is_symlink check below would see it.
  fs::create_symlink("/dev/null", run.dir() / "CALC.pxs");
  ASSERT_EQ(::mkfifo((run.dir() / "PRN").c_str(), 0600), 0);
  run.SetEnv("LISTOVANE_PRINTER", (run.dir() / "PRN").string());
  FifoReader printer((run.dir() / "PRN").string());

  ChildSetup setup;
  const pid_t pid = run.Start({"/CALC", "/1", "/1", "/1"}, setup);
  // Read to the end before waiting: a run whose stream fills the FIFO could not end while nobody
  // reads it.
  const std::string stream = printer.ReadToEnd();
  const ChildEnd end = WaitForChild(pid, kHoldTimeout);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_BYTES(stream, Expected("calc-printer-1", "LPT1"));
  EXPECT_TRUE(fs::is_symlink(run.dir() / "CALC.pxs"));
  EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});
}

// Another user's view: a directory that takes no temporary file, a sticky directory
// where another's file cannot be renamed over, a file that may not be written.
TEST(NothingLostEndToEnd, WhereAFileCannotBeReplacedItIsWrittenInPlaceOrRefused) {
  // Root is needed to start the child as another user and to own the files that user meets. The
  // run itself must not be root, which the permission bits would not stop.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the binary as another user";
  constexpr uid_t kNobody = 65534;
  struct Case {
    const char* name;
    fs::perms directory;     // of the source's directory, owned by root
    fs::perms earlier;       // of the earlier listing and copy files, owned by root
    bool replaced_in_place;  // else refused, nothing changed
  };
  // With 0755 the other user can create nothing in the directory; with 01777 they can, but the
  // sticky bit forbids renaming over root's files. In both, mode 0666 still lets them write into
  // the files. In the last case the directory would allow a replacement, yet the run must refuse,
  // because the files themselves are read-only.
  const Case cases[] = {
      {"directory without write permission", fs::perms(0755), fs::perms(0666), true},
      {"sticky directory, another user's files", fs::perms(01777), fs::perms(0666), true},
      {"earlier files without write permission", fs::perms(0777), fs::perms(0444), false},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    // The other user must be able to pass through the run directory to reach src.
    fs::permissions(run.dir(), fs::perms(0755));
    run.AddFixture("examples/CALC.PAS", "src/CALC.PAS");
    SetFileTime(run.dir() / "src/CALC.PAS", kExpectedFileTime);
    run.Write("src/CALC.txt", "earlier listing\r\n");
    run.Write("src/CALC.pxs", "earlier copy\r\n");
    fs::permissions(run.dir() / "src/CALC.txt", test_case.earlier);
    fs::permissions(run.dir() / "src/CALC.pxs", test_case.earlier);
    fs::permissions(run.dir() / "src", test_case.directory);
    const auto before = DirectoryState(run.dir() / "src");

    Pipe err;
    ChildSetup setup;
    setup.err = err.write;
    setup.user = kNobody;
    run.SetEnv("LISTOVANE_PRINTER", "/dev/null");
    const pid_t pid = run.Start({"/src/CALC", "/-1", "/3", "/0"}, setup);
    // With the test's write end closed, the read below meets the end of the pipe if the run
    // reported nothing; otherwise it would block for good.
    err.CloseWrite();
    const ChildEnd end = WaitForChild(pid, kHoldTimeout);
    char report[512] = {};
    const ssize_t got = ::read(err.read, report, sizeof report - 1);
    // A read that fails or gets nothing gives an empty text; the cast is made only for a positive
    // count.
    const std::string text(report, got > 0 ? static_cast<size_t>(got) : 0);
    if (test_case.replaced_in_place) {
      EXPECT_EQ(end.exit_code, 0) << text;
      EXPECT_BYTES(run.Read("src/CALC.txt"), Expected("calc-listing-1", "CALC.txt"));
      EXPECT_BYTES(run.Read("src/CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));
      struct stat st;
      ASSERT_EQ(::stat((run.dir() / "src/CALC.txt").c_str(), &st), 0);
      // A file that the run had created and renamed into place would belong to user 65534.
      EXPECT_EQ(st.st_uid, 0u);  // the same file, written in place
    } else {
      EXPECT_EQ(end.exit_code, 1);
      // Both earlier files are read-only, and the one error line names the copy file.
      EXPECT_EQ(text, Err(run, "cannot create", "src/CALC.pxs", "Permission denied"));
      EXPECT_EQ(DirectoryState(run.dir() / "src"), before);
    }
  }
}

// A small tmpfs mounted on a directory while it lives, with a fixed number of inodes.
class SmallFileSystem {
 public:
  SmallFileSystem(const fs::path& where, int inodes) : where_(where) {
    // The mount point has to exist before the mount.
    fs::create_directories(where);
    const std::string options = "size=1m,nr_inodes=" + std::to_string(inodes);
    // A constructor cannot use ASSERT, so a failed mount is only recorded; the test asks mounted()
    // before it relies on the limit.
    mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    // MNT_DETACH takes the mount off the directory at once, even if something in it is still open.
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same directory a second time.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// A directory whose file system has no inode left for a new file: the run fails before
// it writes a byte, naming the file and the reason, and the earlier files stay whole
// (they were once written in place, and left as a fragment and an empty file).
TEST(NothingLostEndToEnd, WhereNoInodeIsLeftForANewFileTheRunFailsBeforeTouchingAny) {
  ASSERT_EQ(::geteuid(), 0u) << "needs root to mount a file system";
  BinaryRun run;
  // Mounted before the files are written, since a later mount would hide them. Declared after
  // `run`, it is destroyed first, so the file system is gone before `run` is.
  const SmallFileSystem small(run.dir() / "src", 8);
  ASSERT_TRUE(small.mounted()) << "cannot mount a tmpfs here";
  run.AddFixture("examples/CALC.PAS", "src/CALC.PAS");
  run.Write("src/CALC.txt", std::string(20000, 'L'));
  run.Write("src/CALC.pxs", "earlier copy\r\n");
  int fillers = 0;
  for (;; ++fillers) {
    const std::string name = (run.dir() / "src" / ("filler" + std::to_string(fillers))).string();
    // O_EXCL makes each pass either create a new file, and so use up an inode, or fail.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) break;
    ::close(fd);
  }
  // This is still the errno of the open that ended the loop, so no other call may come between. It
  // proves that space ran out, and not, say, the permission to create files.
  ASSERT_EQ(errno, ENOSPC);
  // CALC.PAS and the two earlier files hold inodes as well, so all 8 cannot go to fillers;
  // reaching 8 would mean the limit is not in force.
  ASSERT_LT(fillers, 8);
  const auto before = DirectoryState(run.dir() / "src");

  run.SetEnv("LISTOVANE_PRINTER", "/dev/null");
  // Both rounds are compared with the one state taken above, so the second also relies on the
  // first having changed nothing.
  for (const char* printer : {"/-1", "/1"}) {
    const RunResult result = run.Run({"/src/CALC", printer, "/3", "/0"});
    EXPECT_EQ(result.exit_code, 1) << printer;
    EXPECT_EQ(result.err, Err(run, "cannot create", "src/CALC.pxs", "No space left on device"))
        << printer;
    EXPECT_EQ(DirectoryState(run.dir() / "src"), before) << printer;
  }
}

}  // namespace
}  // namespace listovane::testing
