// The Linux command line end to end: each source is the run the DOS command line makes
// with the same settings, without banner or question; usage errors end with exit code
// 2 before any file is read; several sources share one printer stream and one PDF that
// hold only the sources listed; outputs go beside each source or into the output
// directory, and two sources never write one file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// 22 routines: the routine-limit prompt comes after the 20th.
std::string ManyRoutines() {
  std::string source = "PROGRAM Many;\r\n";
  for (int i = 1; i <= 22; ++i) {
    source += "PROCEDURE R" + std::to_string(i) + ";\r\nbegin\r\nend;\r\n";
  }
  return source + "{main program}\r\nbegin\r\nend.\r\n";
}

// The files a run may write in the run directory.
struct Outputs {
  std::string printer;
  std::string listing;
  std::string copy;
};

Outputs TakeOutputs(const BinaryRun& run, const std::string& stem) {
  Outputs taken{run.Read("LPT1"), run.Read(stem + ".txt"), run.Read(stem + ".pxs")};
  for (const std::string& name : {std::string("LPT1"), stem + ".txt", stem + ".pxs"}) {
    fs::remove(run.dir() / name);
  }
  return taken;
}

// What the DOS command line prints before and besides the lines of a Linux run.
bool IsDialogLine(const std::string& line) {
  for (const char* part :
       {"\u2584", "\u2580", "\u258c", "Defaulting to printer type=", "This is a unit.",
        "max # of procedures", "any remaining declaration", "<cr> to continue program"}) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string WithoutDialog(const std::string& console) {
  std::string kept;
  size_t start = 0;
  while (start < console.size()) {
    const size_t end = console.find('\n', start);
    const std::string line = console.substr(start, end - start + 1);
    if (!IsDialogLine(line)) kept += line;
    start = end + 1;
  }
  return kept;
}

struct SameRunCase {
  std::string what;
  std::string fixture;  // examples/… or tests/e2e/fixtures; empty: ManyRoutines()
  std::string as;
  std::vector<std::string> linux_arguments;
  std::vector<std::string> dos_arguments;
  std::string dos_input;  // the answers the Linux run gives itself
  std::string report;     // the last console line, after "NAME: "; DIR for the directory
};

// Each source is one whole run with the settings of the options: the same printer
// stream, listing and copy as the DOS command line makes with the same settings, and
// the same console less the banner and the questions, plus a line saying where its
// outputs went.
TEST(LinuxCommandLine, EachSourceIsTheRunTheDosCommandLineMakes) {
  const SameRunCase cases[] = {
      {"listing and copy",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"--listing", "--copy=3", "--globals=main", "CALC.PAS"},
       {"/CALC.PAS", "/-1", "/3", "/0"},
       "",
       "listing DIR/CALC.txt, copy DIR/CALC.pxs"},
      {"printed, the default profile",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"--", "CALC"},
       {"/CALC"},
       "",
       "printed to DIR/LPT1"},
      {"each profile",
       "notes.pas",
       "notes.pas",
       {"--copy", "1", "-p3", "notes.pas"},
       {"/notes.pas", "/3", "/1"},
       "",
       "copy DIR/notes.pxs, printed to DIR/LPT1"},
      {"command file",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"--profile", "7", "CALC.PAS"},
       {"/CALC.PAS", "/7"},
       "",
       "printed to DIR/LPT1"},
      {"nothing printed",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"--profile=0", "-c2", "-l", "CALC.PAS"},
       {"/CALC.PAS", "/0", "/2"},
       "",
       "copy DIR/CALC.pxs"},
      {"unit, external",
       "tools.pas",
       "TOOLS.PAS",
       {"--listing", "TOOLS.PAS"},
       {"/TOOLS.PAS", "/-1"},
       "\r",
       "listing DIR/TOOLS.txt"},
      {"unit, from the marker",
       "tools.pas",
       "TOOLS.PAS",
       {"--unit", "from-marker", "--profile=2", "TOOLS.PAS"},
       {"/TOOLS.PAS", "/2"},
       "N",
       "printed to DIR/LPT1"},
      {"the routine limit goes on",
       "",
       "MANY.PAS",
       {"--listing", "MANY.PAS"},
       {"/MANY.PAS", "/-1"},
       "\r",
       "listing DIR/MANY.txt"},
  };
  for (const SameRunCase& c : cases) {
    SCOPED_TRACE(c.what);
    BinaryRun run;
    if (c.fixture.empty()) {
      run.Write(c.as, ManyRoutines());
    } else {
      run.AddFixture(c.fixture, c.as);
    }
    run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
    const std::string stem = c.as.substr(0, c.as.rfind('.'));
    const RunResult dos = run.Run(c.dos_arguments, c.dos_input);
    ASSERT_EQ(dos.exit_code, 0) << dos.err;
    const Outputs expected = TakeOutputs(run, stem);

    const RunResult linux = run.Run(c.linux_arguments, "Q");
    EXPECT_EQ(linux.exit_code, 0) << linux.err;
    EXPECT_EQ(linux.err, "");
    const Outputs got = TakeOutputs(run, stem);
    EXPECT_BYTES(got.printer, expected.printer);
    EXPECT_BYTES(got.listing, expected.listing);
    EXPECT_BYTES(got.copy, expected.copy);
    std::string report = c.report;
    for (size_t at; (at = report.find("DIR")) != std::string::npos;) {
      report.replace(at, 3, run.dir().string());
    }
    EXPECT_EQ(linux.out, WithoutDialog(dos.out) + c.linux_arguments.back() + ": " + report + "\n");
  }
}

TEST(LinuxCommandLine, TheConsoleOfARunByHand) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  const RunResult result = run.Run({"--listing", "-c3", "CALC.PAS"});
  EXPECT_EQ(result.exit_code, 0);
  const std::string dir = run.dir().string();
  EXPECT_EQ(result.out,
            "Starting declaration search process\n"
            "Finished with finding procedures/fns.\n"
            "Declaration searched to line= 142\n"
            "7 = # of procedures/fns found\n"
            "CALC.PAS: listing " +
                dir + "/CALC.txt, copy " + dir + "/CALC.pxs\n");
  EXPECT_EQ(result.err, "");
  // Quiet: nothing on standard output, the same files.
  const std::string listing = run.Read("CALC.txt");
  const RunResult quiet = run.Run({"--quiet", "-lc3", "CALC.PAS"});
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_BYTES(run.Read("CALC.txt"), listing);
}

// A usage error: one line on standard error, exit code 2, and nothing read or written.
TEST(LinuxCommandLine, AUsageErrorEndsTheRunBeforeAnyFileIsRead) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus", "CALC.PAS"}, "unknown option --bogus"},
      {{"--listing", "-x", "CALC.PAS"}, "unknown option -x"},
      {{"--profile=6", "CALC.PAS"}, "bad value '6' for option --profile (0, 1 to 5 or 7 to 9)"},
      {{"--copy", "CALC.PAS"}, "bad value 'CALC.PAS' for option --copy (0 to 3)"},
      {{"--listing", "CALC.PAS", "-o"}, "option -o needs a value"},
      {{"--pdf=x.pdf", "--listing", "CALC.PAS"}, "--pdf and --listing cannot be used together"},
      {{"--listing", "-"}, "- is not a file name here (write ./- for a file named -)"},
      {{"--listing"}, "no source file named"},
      {{"--output-dir=out", "-l", "CALC.PAS"}, "output directory out: No such file or directory"},
      {{"--listing", "-o", "CALC.PAS", "CALC.PAS"}, "output directory CALC.PAS: not a directory"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(error);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    const RunResult result = run.Run(arguments);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "listovane: " + error + " (listovane --help gives the usage)\n");
    EXPECT_FALSE(run.Exists("LPT1"));
    EXPECT_FALSE(run.Exists("CALC.txt"));
  }
}

}  // namespace
}  // namespace listovane::testing

namespace listovane::testing {
namespace {

// The DOS command line skips the first character of its first parameter; when the
// parameter taken whole names a file, the report says so and how to write it.
TEST(DosCommandLine, TheReportHintsAtTheSkippedCharacter) {
  struct Case {
    std::string file;       // in the run directory
    std::string parameter;  // the first parameter
    std::string tried;      // the path the report names, in the run directory
    std::string hint;       // after the reason; empty: none
  };
  const Case cases[] = {
      {"CALC.PAS", "CALC.PAS", "ALC.PAS",
       " (the first character of a parameter is skipped: write /CALC.PAS, or listovane -- "
       "CALC.PAS)"},
      {"CALC.PAS", "CALC", "ALC.PAS",
       " (the first character of a parameter is skipped: write /CALC, or listovane -- CALC)"},
      {"my calc.pas", "my calc.pas", "y calc.pas",
       " (the first character of a parameter is skipped: write /'my calc.pas', or listovane -- "
       "'my calc.pas')"},
      {"it's.pas", "it's.pas", "t's.pas",
       " (the first character of a parameter is skipped: write /'it'\\''s.pas', or listovane -- "
       "'it'\\''s.pas')"},
      {"CALC.PAS", "XNOTHERE.PAS", "NOTHERE.PAS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", c.file);
    const RunResult result = run.Run({c.parameter, "/0"});
    EXPECT_EQ(result.exit_code, 1);
    const std::string first_line = result.err.substr(0, result.err.find('\n') + 1);
    EXPECT_EQ(first_line, "listovane: cannot open " + (run.dir() / c.tried).string() +
                              ": No such file or directory" + c.hint + "\n");
  }
}

}  // namespace
}  // namespace listovane::testing
