// Failed file and device operations end the run with one error line naming the file
// and exit code 1; source bytes of any value never break a run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

// Tests that run the program in a directory of its own and compare exit code, error text and, in
// some tests, the files left behind. A test first puts its source, environment and obstacles in
// place through a BinaryRun, then calls Run, because the program meets only what is there when it
// starts. Expected messages are exact strings, with paths inside the run directory built from
// run.dir(). Table-driven tests make a new BinaryRun for each case, so no case sees another's
// files.
int CountLines(const std::string& text) {
  int lines = 0;
  // The comparison adds 1 for a line end and 0 otherwise, so "a\nb" counts as 1: a last line
  // without its end is not counted.
  for (const char letter : text) lines += letter == '\n';
  return lines;
}

TEST(ErrorsEndToEnd, PrinterThatCannotBeWritten) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  // This device can be opened but refuses written bytes with "No space left on device", so the run
  // gets past creating the printer and fails at writing.
  run.SetEnv("LISTOVANE_PRINTER", "/dev/full");
  const RunResult result = run.Run({"/HELLO.PAS", "/1"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "listovane: cannot write /dev/full: No space left on device\n");
}

TEST(ErrorsEndToEnd, PrinterThatCannotBeCreated) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  // The variable holds a relative path, yet the message must give it in full, below the run
  // directory.
  run.SetEnv("LISTOVANE_PRINTER", "no/such/dir/LPT1");
  const RunResult result = run.Run({"/HELLO.PAS", "/1"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "listovane: cannot create " + (run.dir() / "no/such/dir/LPT1").string() +
                            ": No such file or directory\n");
}

TEST(ErrorsEndToEnd, NamesInErrorLinesShowTheirControlBytesEscaped) {
  // A name holding a terminal sequence reaches the terminal as text, not as a command;
  // one holding a line end cannot forge a report line of its own: each report is one
  // line, whatever the name.
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
    // When empty, LISTOVANE_PRINTER is not set by the test.
    std::string printer;
    int exit_code;
    std::string err;  // "DIR" stands for the run's directory
  };
  const std::string not_there = ": No such file or directory\n";
  const std::string no_name =
      "listovane: cannot read a file name from standard input: end of input\n";
  // The first two cases expect two reports: the missing source, then the end of the empty standard
  // input where another name was asked for. The third answers from standard input instead and ends
  // with 0 despite its report. Its literal is split after \x9b because the following 2 would
  // otherwise be read as a further hex digit; the backslash in the answer comes out as a slash in
  // the path.
  const std::vector<Case> cases = {
      {"a terminal title sequence",
       {"/\x1b]0;PWNED\a"},
       "",
       "",
       1,
       "listovane: cannot open DIR/\\e]0;PWNED\\a.PAS" + not_there + no_name},
      {"a forged report line",
       {"/a\nlistovane: cannot open forged"},
       "",
       "",
       1,
       "listovane: cannot open DIR/a\\nlistovane: cannot open forged.PAS" + not_there + no_name},
      {"a directory answer with a C1 control and a byte that is no UTF-8",
       {},
       "CALC\n\xc2\x9b"
       "2J\xff\\x\n\n",
       "",
       0,
       "listovane: cannot open DIR/\\xC2\\x9B2J\\xFF/x/CALC.PAS" + not_there},
      {"a printer path",
       {"/HELLO.PAS", "/1"},
       "",
       "out\x1b[2J/LPT1",
       1,
       "listovane: cannot create DIR/out\\e[2J/LPT1" + not_there},
      {"a printer command of two lines",
       {"/HELLO.PAS", "/1"},
       "",
       "|cat >/dev/null\nexit 3",
       1,
       "listovane: cannot print through printer command |cat >/dev/null\\nexit 3: it ended "
       "with exit status 3\n"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    if (!test_case.printer.empty()) run.SetEnv("LISTOVANE_PRINTER", test_case.printer);
    const RunResult result = run.Run(test_case.arguments, test_case.input);
    EXPECT_EQ(result.exit_code, test_case.exit_code);
    std::string expected = test_case.err;
    // Each search starts again from the beginning, so the loop ends only if the run directory's
    // own path does not contain "DIR".
    for (size_t at; (at = expected.find("DIR")) != std::string::npos;) {
      expected.replace(at, 3, run.dir().string());
    }
    EXPECT_EQ(result.err, expected);
  }
}

TEST(ErrorsEndToEnd, ListingOrCopyFileThatCannotBeCreated) {
  for (const std::string blocked : {"HELLO.txt", "HELLO.pxs"}) {
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    run.Write(blocked + "/keep", "");  // a directory stands where the file must go
    const RunResult result = run.Run({"/HELLO.PAS", "/-1", "/3"});
    EXPECT_EQ(result.exit_code, 1) << blocked;
    EXPECT_EQ(result.err,
              "listovane: cannot create " + (run.dir() / blocked).string() + ": Is a directory\n");
    EXPECT_EQ(CountLines(result.err), 1);
  }
}

TEST(ErrorsEndToEnd, AnOutputFileThatIsTheSourceIsRefusedAndTheSourceKept) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> arguments;
    const char* printer;  // LISTOVANE_PRINTER, relative to the run directory
    const char* refused;
  };
  // Each source is named so that one output falls on it: the printer is pointed at T.PAS, the
  // listing of T.txt would be T.txt, and the copy of T.pxs would be T.pxs. The last case passes /0
  // so that the copy is the only output.
  const Case cases[] = {
      {"printer", "T.PAS", {"/T.PAS", "/1"}, "T.PAS", "T.PAS"},
      {"listing file", "T.txt", {"/T.txt", "/-1"}, "LPT1", "T.txt"},
      {"copy file", "T.pxs", {"/T.pxs", "/0", "/3"}, "LPT1", "T.pxs"},
  };
  for (const auto& test_case : cases) {
    BinaryRun run;
    run.AddFixture("hello.pas", test_case.source);
    run.SetEnv("LISTOVANE_PRINTER", (run.dir() / test_case.printer).string());
    const RunResult result = run.Run(test_case.arguments);
    EXPECT_EQ(result.exit_code, 1) << test_case.name;
    EXPECT_EQ(result.err, "listovane: cannot create " + (run.dir() / test_case.refused).string() +
                              ": it is also the source file\n")
        << test_case.name;
    // The refusal must come before the file is opened for output, since truncating it would
    // already lose the source.
    EXPECT_EQ(run.Read(test_case.source), Fixture("hello.pas")) << test_case.name;
  }
}

TEST(ErrorsEndToEnd, PrinterIsNotTouchedWhenNothingIsPrinted) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  // Any byte sent to this device would fail, so exit code 0 shows that neither choice wrote to the
  // printer.
  run.SetEnv("LISTOVANE_PRINTER", "/dev/full");
  for (const std::string choice : {"/0", "/-1"}) {
    const RunResult result = run.Run({"/HELLO.PAS", choice});
    EXPECT_EQ(result.exit_code, 0) << choice << result.err;
  }
}

TEST(ErrorsEndToEnd, SourceBytesOfAnyValueAreListed) {
  struct BytesCase {
    const char* name;
    std::string bytes;
  };
  std::string all_bytes;
  // The counter is an int because a char cannot hold 256, and the loop would never end.
  for (int c = 0; c < 256; ++c) all_bytes += static_cast<char>(c);
  const BytesCase cases[] = {
      {"NUL and 0xFF", std::string("PROGRAM X;\r\n\0\xff\x9b\r\nend.\r\n", 17)},
      {"every byte value", all_bytes + all_bytes},
      {"a 1 MB line", "PROGRAM X;\n" + std::string(1 << 20, 'a') + "\nend.\n"},
      {"only CRs", std::string(5000, '\r')},
      {"only Ctrl-Z", std::string(100, '\x1a')},
      {"empty", ""},
  };
  for (const auto& test_case : cases) {
    // The three choices send the listing to the printer, to a file and nowhere, each time with a
    // copy as well.
    for (const std::string choice : {"/1", "/-2", "/0"}) {
      BinaryRun run;
      run.Write("X.PAS", test_case.bytes);
      const RunResult result = run.Run({"/X.PAS", choice, "/3", "/1"}, "\n");
      EXPECT_EQ(result.exit_code, 0) << test_case.name << " " << choice << result.err;
      EXPECT_EQ(result.err, "") << test_case.name;
    }
  }
}

TEST(ErrorsEndToEnd, LongLinesAreCutAt120InTheListingButNotInTheCopy) {
  BinaryRun run;
  // The first line is 133 characters with its comment: the listing keeps 120 of them, while the
  // copy drops {c} and keeps all 130 letters.
  run.Write("X.PAS", std::string(130, 'a') + "{c}\r\n" + std::string(5, 'b') + "\r\n");
  const RunResult result = run.Run({"/X.PAS", "/-1", "/3"});
  EXPECT_EQ(result.exit_code, 0);
  // The leading line end and the CR LF straight after the 120 letters rule out a longer line, and
  // bbbbb following at once rules out the remainder being wrapped onto a line of its own.
  EXPECT_NE(run.Read("X.txt").find("\n" + std::string(120, 'a') + "\r\nbbbbb\r\n"),
            std::string::npos);
  EXPECT_EQ(run.Read("X.pxs"), std::string(130, 'a') + "\r\n" + "bbbbb\r\n");
}

// A printer command file that cannot be read is reported with the system's reason.
TEST(ErrorsEndToEnd, APrinterCommandFileThatCannotBeReadGivesTheReason) {
  struct Case {
    const char* name;
    // Takes the run because the obstacle goes into its directory, which exists only once the
    // BinaryRun is made. Lambdas without captures convert to this plain pointer.
    void (*prepare)(BinaryRun&);
    const char* reason;
  };
  // Opening a FIFO for reading normally waits for a writer, so the last case also shows that the
  // run reports it rather than hanging. A failed ASSERT_EQ there leaves only the lambda, and the
  // test body goes on.
  const Case cases[] = {
      {"missing", [](BinaryRun&) {}, "No such file or directory"},
      {"a directory",
       [](BinaryRun& run) { std::filesystem::create_directory(run.dir() / "CMDprnt7.lst"); },
       "Is a directory"},
      {"a FIFO",
       [](BinaryRun& run) { ASSERT_EQ(::mkfifo((run.dir() / "CMDprnt7.lst").c_str(), 0600), 0); },
       "not a regular file"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    test_case.prepare(run);
    // Option /7 is what makes the run read CMDprnt7.lst.
    const RunResult result = run.Run({"/HELLO.PAS", "/7"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "listovane: cannot read printer command file " +
                              (run.dir() / "CMDprnt7.lst").string() + ": " + test_case.reason +
                              "\n");
  }
}

}  // namespace
}  // namespace listovane::testing
