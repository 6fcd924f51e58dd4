// The printer as a command (LISTOVANE_PRINTER "|..."): the command gets the printer
// stream and nothing else, runs in the start directory, shares the program's output
// streams, and any failure of it ends the run with one error line naming it and exit 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/child_io.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

constexpr time_t kFileTime = 598987800;  // 1988-12-24 17:30 UTC, as in the golden cases

std::string Expected(const std::string& case_name, const std::string& file) {
  std::ifstream in(fs::path(LISTOVANE_FIXTURES).parent_path() / "expected" / case_name / file,
                   std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A program whose listing is several megabytes: more than any pipe holds.
std::string LongProgram() {
  std::string source = "PROGRAM Long;\r\nVAR\r\n  Total: integer;\r\n{main program}\r\nbegin\r\n";
  for (int line = 0; line < 40000; ++line) source += "  Total := Total + 1; { count }\r\n";
  return source + "end.\r\n";
}

TEST(PrinterCommandEndToEnd, TheCommandGetsThePrinterStreamAndTheConsoleStaysOnTheConsole) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "src/CALC.PAS");
  const struct utimbuf times = {kFileTime, kFileTime};
  ASSERT_EQ(::utime((run.dir() / "src/CALC.PAS").c_str(), &times), 0);
  // Relative names in the command are taken from the start directory, not from the
  // source's directory, which the run has entered by then.
  run.SetEnv("LISTOVANE_PRINTER", "|cat > job.prn; echo job sent; echo from lp >&2");
  const RunResult result = run.Run({"/src/CALC", "/1", "/0", "/1"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The same stream as the printer file of the same listing, checked by hand.
  EXPECT_BYTES(run.Read("job.prn"), Expected("calc-printer-1", "LPT1"));
  EXPECT_FALSE(run.Exists("LPT1"));
  EXPECT_FALSE(run.Exists("src/job.prn"));
  // The command's own output follows the run's console text.
  EXPECT_EQ(result.out, Expected("calc-printer-1", "console") + "job sent\n");
  EXPECT_EQ(result.err, "from lp\n");
}

// A start directory deeper than the host's path limit (4095 bytes): the command is
// started there all the same, entered through the directory's descriptor.
TEST(PrinterCommandEndToEnd, TheCommandRunsInAStartDirectoryDeeperThanThePathLimit) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  const struct utimbuf times = {kFileTime, kFileTime};
  ASSERT_EQ(::utime((run.dir() / "CALC.PAS").c_str(), &times), 0);
  run.SetEnv("LISTOVANE_PRINTER", "|cat > job.prn");
  const fs::path expected = fs::path(LISTOVANE_FIXTURES).parent_path() / "expected";
  const std::string part(200, 'd');  // 25 levels: 5,025 bytes below the run directory
  const std::string script =
      "set -e; top=$PWD; trap 'cd \"$top\" && rm -rf " + part + "' EXIT; " +
      "for i in $(seq 25); do mkdir " + part + "; cd -P " + part + "; done; " +
      "cp -p \"$top/CALC.PAS\" .; \"$0\" /CALC.PAS /1 /0 /1 > console; " +
      "cmp job.prn \"$1/calc-printer-1/LPT1\"; cmp console \"$1/calc-printer-1/console\"";
  const RunResult result =
      run.RunProgram("/bin/sh", {"-c", script, LISTOVANE_BINARY, expected.string()});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

TEST(PrinterCommandEndToEnd, ARunThatPrintsNothingNeverStartsTheCommand) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  run.SetEnv("LISTOVANE_PRINTER", "|touch started; cat >/dev/null");
  for (const std::string choice : {"/0", "/-1"}) {
    const RunResult result = run.Run({"/HELLO.PAS", choice});
    EXPECT_EQ(result.exit_code, 0) << choice << result.err;
    EXPECT_FALSE(run.Exists("started")) << choice;
  }
  EXPECT_TRUE(run.Exists("HELLO.txt"));
}

TEST(PrinterCommandEndToEnd, TheCommandGetsTheSignalsTheRunIgnoresAtTheirDefaultAction) {
  // The run ignores SIGXFSZ and catches SIGPIPE; a command sees both as usual, so that
  // `ulimit -f` and a pipeline inside it work as they do everywhere else.
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  run.SetEnv("LISTOVANE_PRINTER", "|cat >/dev/null; grep SigIgn /proc/$$/status > ignored");
  const RunResult result = run.Run({"/HELLO.PAS", "/1"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string line = run.Read("ignored");  // "SigIgn:\t<16 hex digits>\n"
  ASSERT_GE(line.size(), 24u) << line;
  const unsigned long long mask = std::stoull(line.substr(8, 16), nullptr, 16);
  for (const int signal : {SIGXFSZ, SIGPIPE}) {
    EXPECT_EQ(mask & (1ull << (signal - 1)), 0u) << signal << " " << line;
  }
}

TEST(PrinterCommandEndToEnd, AFailingCommandIsAFailedDeviceOperationNamingIt) {
  struct Case {
    const char* printer;
    bool long_source;
    const char* error;
  };
  const Case cases[] = {
      {"|cat >/dev/null; exit 3", false,
       "listovane: cannot print through printer command |cat >/dev/null; exit 3: it ended with "
       "exit status 3\n"},
      {"|cat >/dev/null; kill -TERM $$", false,
       "listovane: cannot print through printer command |cat >/dev/null; kill -TERM $$: it was "
       "ended by signal 15 (Terminated)\n"},
      {"|", false, "listovane: cannot start printer command |: no command follows the \"|\"\n"},
  };
  for (const Case& test_case : cases) {
    BinaryRun run;
    if (test_case.long_source) {
      run.Write("HELLO.PAS", LongProgram());
    } else {
      run.AddFixture("hello.pas", "HELLO.PAS");
    }
    run.SetEnv("LISTOVANE_PRINTER", test_case.printer);
    const RunResult result = run.Run({"/HELLO.PAS", "/1"});
    EXPECT_EQ(result.exit_code, 1) << test_case.printer;
    EXPECT_EQ(result.err, test_case.error) << test_case.printer;
  }
}

TEST(PrinterCommandEndToEnd, ACommandThatLeavesPartOfTheStreamUnreadFailsTheRun) {
  // The listing fits the pipe, so every write succeeds whether the command reads or not;
  // what it left unread is counted once it has ended with status 0. A command that
  // closes its input at once used to make the run fail or succeed by a race of the
  // close with the first write: repeated, it fails every time, with the same line.
  struct Case {
    std::string printer;
    size_t read;  // of the stream
    int repeats;
  };
  const std::string stream = Expected("calc-printer-1", "LPT1");
  const Case cases[] = {
      {"|true", 0, 1},
      {"|head -c 100 >/dev/null", 100, 1},
      {"|exec 0<&-; sleep 1", 0, 3},
  };
  for (const Case& test_case : cases) {
    for (int i = 0; i < test_case.repeats; ++i) {
      BinaryRun run;
      run.AddFixture("examples/CALC.PAS", "CALC.PAS");
      const struct utimbuf times = {kFileTime, kFileTime};
      ASSERT_EQ(::utime((run.dir() / "CALC.PAS").c_str(), &times), 0);
      run.Write("CALC.pxs", "earlier copy\r\n");
      const auto before = DirectoryState(run.dir());
      run.SetEnv("LISTOVANE_PRINTER", test_case.printer);
      const RunResult result = run.Run({"/CALC.PAS", "/1", "/3"});
      EXPECT_EQ(result.exit_code, 1) << test_case.printer;
      EXPECT_EQ(result.err, "listovane: cannot print through printer command " + test_case.printer +
                                ": it ended with " +
                                std::to_string(stream.size() - test_case.read) + " of " +
                                std::to_string(stream.size()) + " bytes unread\n");
      EXPECT_EQ(DirectoryState(run.dir()), before) << test_case.printer;
    }
  }
}

TEST(PrinterCommandEndToEnd, ACommandThatStopsReadingALongStreamFailsTheRunAtOnce) {
  // The command is gone long before the listing ends: the write that waits for room
  // sees its end, and the run is not ended by SIGPIPE.
  BinaryRun run;
  run.Write("HELLO.PAS", LongProgram());
  run.SetEnv("LISTOVANE_PRINTER", "|head -c 100 >/dev/null");
  const RunResult result = run.Run({"/HELLO.PAS", "/1"});
  EXPECT_EQ(result.exit_code, 1);
  const std::string start =
      "listovane: cannot print through printer command |head -c 100 >/dev/null: it ended with ";
  EXPECT_EQ(result.err.rfind(start, 0), 0u) << result.err;
  EXPECT_NE(result.err.find(" bytes unread\n"), std::string::npos) << result.err;
}

TEST(PrinterCommandEndToEnd, AFailedRunEndsTheCommandBeforeItsInputEnds) {
  // The copy file cannot be written once the printer has its stream: the command,
  // which would send its job at the end of its input, is ended first.
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  fs::create_symlink("/dev/full", run.dir() / "CALC.pxs");
  run.SetEnv("LISTOVANE_PRINTER", "|cat > job.prn && echo sent > job.sent");
  const RunResult result = run.Run({"/CALC.PAS", "/1", "/3"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
  EXPECT_FALSE(run.Exists("job.sent"));
}

TEST(PrinterCommandEndToEnd, ACommandThatIgnoresSigtermIsKilledBeforeItsInputEnds) {
  // The copy is a FIFO that the test reads nothing of: the run waits there, with the
  // command reading its stream, until the test closes the FIFO and the run fails. The
  // command ignores SIGTERM; were its input closed before it is killed, it would go on
  // to "send" its job.
  BinaryRun run;
  run.Write("CALC.PAS", LongProgram());
  ASSERT_EQ(::mkfifo((run.dir() / "CALC.pxs").c_str(), 0600), 0);
  FifoReader copy((run.dir() / "CALC.pxs").string());
  run.SetEnv("LISTOVANE_PRINTER", "|trap '' TERM; : > job.ready; cat > job.prn; touch job.sent");
  Pipe err;
  ChildSetup setup;
  setup.err = err.write;
  const pid_t pid = run.Start({"/CALC.PAS", "/1", "/3"}, setup);
  err.CloseWrite();
  EXPECT_TRUE(WaitUntil([&] { return run.Exists("job.ready") && copy.Full(); }));
  copy.Close();
  const ChildEnd end = WaitForChild(pid, kHoldTimeout);
  EXPECT_EQ(end.exit_code, 1);
  char report[512] = {};
  const ssize_t got = ::read(err.read, report, sizeof report - 1);
  EXPECT_NE(std::string(report, got > 0 ? static_cast<size_t>(got) : 0).find("Broken pipe"),
            std::string::npos)
      << report;
  ::usleep(200'000);  // a process of the command's group that outlived the run
  EXPECT_FALSE(run.Exists("job.sent"));
}

}  // namespace
}  // namespace listovane::testing
