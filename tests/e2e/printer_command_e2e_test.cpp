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
      // Stops reading long before the listing ends: the write fails, and the run is not
      // ended by SIGPIPE.
      {"|head -c 100 >/dev/null", true,
       "listovane: cannot write to printer command |head -c 100 >/dev/null: Broken pipe\n"},
      {"|", false, "listovane: cannot start printer command |: no command follows the \"|\"\n"},
  };
  for (const Case& c : cases) {
    BinaryRun run;
    if (c.long_source) {
      run.Write("HELLO.PAS", LongProgram());
    } else {
      run.AddFixture("hello.pas", "HELLO.PAS");
    }
    run.SetEnv("LISTOVANE_PRINTER", c.printer);
    const RunResult result = run.Run({"/HELLO.PAS", "/1"});
    EXPECT_EQ(result.exit_code, 1) << c.printer;
    EXPECT_EQ(result.err, c.error) << c.printer;
  }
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

}  // namespace
}  // namespace listovane::testing
