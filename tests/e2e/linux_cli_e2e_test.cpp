// The Linux command line end to end: each source is the run the DOS command line makes
// with the same settings, without banner or question; usage errors end with exit code
// 2 before any file is read; several sources share one printer stream and one PDF that
// hold only the sources listed; outputs go beside each source or into the output
// directory, and two sources never write one file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// Whether this build has the PDF module (cairo was found), and what --pdf says without it.
#ifdef LISTOVANE_PDF_MODULE
constexpr bool kPdfBuilt = true;
#else
constexpr bool kPdfBuilt = false;
#endif
constexpr std::string_view kNoPdfSupport =
    "this build has no PDF support (cairo was not found when it was built)";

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
  for (const SameRunCase& test_case : cases) {
    SCOPED_TRACE(test_case.what);
    BinaryRun run;
    if (test_case.fixture.empty()) {
      run.Write(test_case.as, ManyRoutines());
    } else {
      run.AddFixture(test_case.fixture, test_case.as);
    }
    run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
    const std::string stem = test_case.as.substr(0, test_case.as.rfind('.'));
    const RunResult dos = run.Run(test_case.dos_arguments, test_case.dos_input);
    ASSERT_EQ(dos.exit_code, 0) << dos.err;
    const Outputs expected = TakeOutputs(run, stem);

    const RunResult linux = run.Run(test_case.linux_arguments, "Q");
    EXPECT_EQ(linux.exit_code, 0) << linux.err;
    EXPECT_EQ(linux.err, "");
    const Outputs got = TakeOutputs(run, stem);
    EXPECT_BYTES(got.printer, expected.printer);
    EXPECT_BYTES(got.listing, expected.listing);
    EXPECT_BYTES(got.copy, expected.copy);
    std::string report = test_case.report;
    for (size_t at; (at = report.find("DIR")) != std::string::npos;) {
      report.replace(at, 3, run.dir().string());
    }
    EXPECT_EQ(linux.out,
              WithoutDialog(dos.out) + test_case.linux_arguments.back() + ": " + report + "\n");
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
      // Control characters are shown escaped, as in the rest of the line, and the hint
      // is a word the shell reads back as the name.
      {"E\x1b]0;X\a\nC.PAS", "E\x1b]0;X\a\nC.PAS", "\\e]0;X\\a\\nC.PAS",
       " (the first character of a parameter is skipped: write /$'E\\e]0;X\\a\\nC.PAS', or "
       "listovane -- $'E\\e]0;X\\a\\nC.PAS')"},
      {"it's\x1b.pas", "it's\x1b.pas", "t's\\e.pas",
       " (the first character of a parameter is skipped: write /$'it\\'s\\e.pas', or listovane -- "
       "$'it\\'s\\e.pas')"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.parameter);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", test_case.file);
    const RunResult result = run.Run({test_case.parameter, "/0"});
    EXPECT_EQ(result.exit_code, 1);
    const std::string first_line = result.err.substr(0, result.err.find('\n') + 1);
    EXPECT_EQ(first_line, "listovane: cannot open " + (run.dir() / test_case.tried).string() +
                              ": No such file or directory" + test_case.hint + "\n");
  }
}

}  // namespace
}  // namespace listovane::testing

namespace listovane::testing {
namespace {

// The printer stream and copy of one source listed alone by the DOS command line.
Outputs Alone(BinaryRun& run, const std::string& source, const std::string& printer,
              const std::string& input = "") {
  const RunResult dos = run.Run({"/" + source, "/" + printer, "/3"}, input);
  EXPECT_EQ(dos.exit_code, 0) << dos.err;
  return TakeOutputs(run, source.substr(0, source.rfind('.')));
}

// Three sources and a missing one: the missing one is reported, B fails when its copy
// cannot be written (after its whole stream was made), and the printer stream holds A's
// and C's, in order; their copies are written, B's earlier copy link stays.
TEST(LinuxCommandLine, SeveralSourcesShareOnePrinterStreamOfThoseListed) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "A.PAS");
  run.AddFixture("notes.pas", "B.PAS");
  run.AddFixture("tools.pas", "C.PAS");
  const Outputs first = Alone(run, "A.PAS", "1");
  const Outputs second = Alone(run, "B.PAS", "1");
  const Outputs third = Alone(run, "C.PAS", "1", "\r");
  fs::create_symlink("/dev/full", run.dir() / "B.pxs");

  const RunResult result = run.Run({"--copy=3", "A.PAS", "MISSING.PAS", "B.PAS", "C.PAS"});
  EXPECT_EQ(result.exit_code, 1);
  const std::string dir = run.dir().string();
  EXPECT_EQ(result.err, "listovane: cannot open " + dir +
                            "/MISSING.PAS: No such file or directory\n"
                            "listovane: cannot write " +
                            dir + "/B.pxs: No space left on device\n");
  EXPECT_NE(result.out.find("A.PAS: copy " + dir + "/A.pxs, printed to " + dir + "/LPT1\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("C.PAS: copy " + dir + "/C.pxs, printed to " + dir + "/LPT1\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("B.PAS:"), std::string::npos) << result.out;
  EXPECT_BYTES(run.Read("LPT1"), first.printer + third.printer);
  EXPECT_BYTES(run.Read("A.pxs"), first.copy);
  EXPECT_BYTES(run.Read("C.pxs"), third.copy);
  EXPECT_TRUE(fs::is_symlink(run.dir() / "B.pxs"));
  EXPECT_EQ(TemporaryFiles(run.dir()), std::vector<std::string>{});

  // A printer command gets the same stream; when no source can be listed it never starts.
  fs::remove(run.dir() / "LPT1");
  const RunResult command = run.Run({"--printer", "|cat > got", "A.PAS", "B.PAS", "C.PAS"});
  EXPECT_EQ(command.exit_code, 0) << command.err;
  EXPECT_NE(command.out.find("B.PAS: printed to |cat > got\n"), std::string::npos) << command.out;
  EXPECT_BYTES(run.Read("got"), first.printer + second.printer + third.printer);
  fs::remove(run.dir() / "got");
  const RunResult none = run.Run({"--printer=|cat > got", "MISSING.PAS", "NOTHING.PAS"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_FALSE(run.Exists("got"));
  EXPECT_FALSE(run.Exists("LPT1"));
}

// With -o the listing and copy go into the directory named, from the source's name;
// without, beside each source wherever it lies.
TEST(LinuxCommandLine, OutputsGoIntoTheOutputDirectoryOrBesideEachSource) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "src/CALC.PAS");
  run.AddFixture("notes.pas", "other/notes.pas");
  fs::create_directories(run.dir() / "out");
  const RunResult into = run.Run({"--listing", "-c3", "-o", "out", "src/CALC", "other/notes.pas"});
  EXPECT_EQ(into.exit_code, 0) << into.err;
  const std::string dir = run.dir().string();
  EXPECT_NE(
      into.out.find("src/CALC: listing " + dir + "/out/CALC.txt, copy " + dir + "/out/CALC.pxs\n"),
      std::string::npos)
      << into.out;
  for (const char* name : {"out/CALC.txt", "out/CALC.pxs", "out/notes.txt", "out/notes.pxs"}) {
    EXPECT_TRUE(run.Exists(name)) << name;
  }
  EXPECT_FALSE(run.Exists("src/CALC.txt"));
  const std::string listing = run.Read("out/CALC.txt");

  const RunResult beside = run.Run({"--listing", "-c3", "src/CALC", "other/notes.pas"});
  EXPECT_EQ(beside.exit_code, 0) << beside.err;
  EXPECT_BYTES(run.Read("src/CALC.txt"), listing);
  EXPECT_TRUE(run.Exists("other/notes.pxs"));
}

// Two sources whose listing or copy would be one file: the second fails, the first's
// files are its own.
TEST(LinuxCommandLine, TwoSourcesNeverWriteOneFile) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  run.AddFixture("notes.pas", "sub/CALC.PAS");
  fs::create_directories(run.dir() / "out");
  const std::string dir = run.dir().string();

  const RunResult same = run.Run({"--listing", "CALC.PAS", "./CALC.PAS"});
  EXPECT_EQ(same.exit_code, 1);
  EXPECT_EQ(same.err,
            "listovane: cannot create " + dir + "/CALC.txt: it is also the listing of CALC.PAS\n");
  const std::string listing = run.Read("CALC.txt");
  ASSERT_FALSE(listing.empty());

  const RunResult into =
      run.Run({"--profile=0", "-c", "2", "-o", "out", "CALC.PAS", "sub/CALC.PAS"});
  EXPECT_EQ(into.exit_code, 1);
  EXPECT_EQ(into.err,
            "listovane: cannot create " + dir + "/out/CALC.pxs: it is also the copy of CALC.PAS\n");
  const std::string copy = run.Read("out/CALC.pxs");
  run.Run({"/CALC.PAS", "/0", "/2"});
  EXPECT_BYTES(copy, run.Read("CALC.pxs"));

  // The printer of the command is none of a source's files.
  const RunResult printer = run.Run({"--printer=CALC.pxs", "-c2", "CALC.PAS"});
  EXPECT_EQ(printer.exit_code, 1);
  EXPECT_EQ(printer.err, "listovane: cannot create " + dir + "/CALC.pxs: it is also the printer\n");

  // A printer or a PDF that is a later source's file is not written at all, though an
  // earlier source was listed.
  const std::string source = run.Read("sub/CALC.PAS");
  for (const char* output : {"--printer=sub/CALC.PAS", "--pdf=sub/CALC.PAS"}) {
    SCOPED_TRACE(output);
    const RunResult refused = run.Run({output, "CALC.PAS", "sub/CALC.PAS"});
    EXPECT_EQ(refused.exit_code, 1);
    // A build without PDF support refuses any --pdf before it looks at the name.
    EXPECT_EQ(
        refused.err,
        kPdfBuilt || std::string_view(output) == "--printer=sub/CALC.PAS"
            ? "listovane: cannot create " + dir + "/sub/CALC.PAS: it is also the source file\n"
            : "listovane: cannot write sub/CALC.PAS: " + std::string(kNoPdfSupport) + "\n");
    EXPECT_BYTES(run.Read("sub/CALC.PAS"), source);
    EXPECT_EQ(TemporaryFiles(run.dir() / "sub"), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace listovane::testing

namespace listovane::testing {
namespace {

bool PopplerInstalled() { return ToolInstalled("pdftotext") && ToolInstalled("pdfinfo"); }

// The text of a PDF as pdftotext lays it out, its pages separated by form feeds.
std::string PdfText(const BinaryRun& run, const std::string& pdf) {
  return RunShellCommand("pdftotext -layout " + (run.dir() / pdf).string() + " -", run.dir()).out;
}

std::string PdfInfo(const BinaryRun& run, const std::string& pdf) {
  return RunShellCommand("pdfinfo " + (run.dir() / pdf).string(), run.dir()).out;
}

std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(text.substr(start, end - start));
  }
  return pages;
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (const char letter : text) {
    if (letter != ' ' && letter != '\n' && letter != '\r' && letter != '\t') kept += letter;
  }
  return kept;
}

// Finds every non-blank line of `source` in `text` (blanks aside: the printer wraps
// long lines), in order from `from`; gives back where the last one ends, or npos.
size_t FindLinesInOrder(const std::string& source, const std::string& text, size_t from) {
  size_t start = 0;
  while (start < source.size()) {
    const size_t end = std::min(source.find('\n', start), source.size());
    const std::string line = WithoutBlanks(source.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    from = text.find(line, from);
    if (from == std::string::npos) {
      ADD_FAILURE() << "not found in order: " << line;
      return from;
    }
    from += line.size();
  }
  return from;
}

// The PDF holds the sheets of the sources listed, in order, each from a new sheet:
// every line of both sources once and in order, each heading at the top of the sheet
// where its source begins; a source that failed is not in it.
TEST(LinuxCommandLine, ThePdfHoldsEachSourceListedFromANewSheet) {
  if (!kPdfBuilt) GTEST_SKIP() << kNoPdfSupport;
  if (!PopplerInstalled()) GTEST_SKIP() << "pdftotext and pdfinfo (package poppler-utils)";
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "A.PAS");
  run.AddFixture("notes.pas", "C.PAS");
  // B fails after its whole stream was made: its copy cannot be written.
  run.AddFixture("tools.pas", "B.PAS");
  fs::create_symlink("/dev/full", run.dir() / "B.pxs");
  const RunResult both =
      run.Run({"--pdf=both.pdf", "-c3", "A.PAS", "MISSING.PAS", "B.PAS", "C.PAS"});
  EXPECT_EQ(both.exit_code, 1);
  EXPECT_NE(both.err.find("B.pxs: No space left on device"), std::string::npos) << both.err;
  const std::string dir = run.dir().string();
  EXPECT_NE(both.out.find("A.PAS: copy " + dir + "/A.pxs, sheets in " + dir + "/both.pdf\n"),
            std::string::npos)
      << both.out;
  ASSERT_EQ(run.Run({"--pdf=a.pdf", "A.PAS"}).exit_code, 0);
  ASSERT_EQ(run.Run({"--pdf", "c.pdf", "C.PAS"}).exit_code, 0);
  EXPECT_FALSE(run.Exists("LPT1"));

  const std::vector<std::string> pages = Pages(PdfText(run, "both.pdf"));
  const size_t a_pages = Pages(PdfText(run, "a.pdf")).size();
  ASSERT_GT(a_pages, 1u);
  ASSERT_EQ(pages.size(), a_pages + Pages(PdfText(run, "c.pdf")).size());
  std::string a_text, c_text;
  for (size_t p = 0; p < pages.size(); ++p) (p < a_pages ? a_text : c_text) += pages[p];
  EXPECT_NE(FindLinesInOrder(Fixture("examples/CALC.PAS"), WithoutBlanks(a_text), 0),
            std::string::npos);
  EXPECT_NE(FindLinesInOrder(Fixture("notes.pas"), WithoutBlanks(c_text), 0), std::string::npos);
  const std::string all = PdfText(run, "both.pdf");
  EXPECT_EQ(all.find("This is file named: A.PAS"), all.rfind("This is file named: A.PAS"));
  EXPECT_EQ(all.find("This is file named: C.PAS"), all.rfind("This is file named: C.PAS"));
  EXPECT_EQ(all.find("B.PAS"), std::string::npos);
  EXPECT_NE(pages[0].find("This is file named: A.PAS"), std::string::npos);
  EXPECT_NE(pages[a_pages].find("This is file named: C.PAS"), std::string::npos);
  EXPECT_NE(PdfInfo(run, "both.pdf").find("Page size:       612 x 792 pts (letter)"),
            std::string::npos);
  // The other paper, and the dot look, hold the same sheets.
  ASSERT_EQ(run.Run({"--pdf=a4.pdf", "--paper=a4", "--look=dots", "A.PAS", "C.PAS"}).exit_code, 0);
  const std::string a4 = PdfInfo(run, "a4.pdf");
  EXPECT_NE(a4.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << a4;
  EXPECT_NE(a4.find("Pages:           " + std::to_string(pages.size()) + "\n"), std::string::npos)
      << a4;
}

// With --pdf=- the PDF is standard output and the console goes to standard error.
TEST(LinuxCommandLine, APdfOnStandardOutputPutsTheConsoleOnStandardError) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  const RunResult result = run.Run({"--pdf=-", "CALC.PAS"});
  if (!kPdfBuilt) {
    // Without PDF support the run fails at once, naming the reason, and lists nothing.
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "listovane: cannot write standard output: " + std::string(kNoPdfSupport) + "\n");
    EXPECT_FALSE(run.Exists("CALC.txt"));
    EXPECT_FALSE(run.Exists("LPT1"));
    return;
  }
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, 5), "%PDF-");
  EXPECT_EQ(result.err,
            "Starting declaration search process\n"
            "Finished with finding procedures/fns.\n"
            "Declaration searched to line= 142\n"
            "7 = # of procedures/fns found\n"
            "CALC.PAS: sheets in standard output\n");
  const RunResult quiet = run.Run({"--pdf", "-", "-q", "CALC.PAS"});
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.out, result.out);
  EXPECT_FALSE(run.Exists("LPT1"));
}

}  // namespace
}  // namespace listovane::testing

namespace listovane::testing {
namespace {

// --any-case is the setting LISTOVANE_KEYWORDS=any-case of the DOS command line.
TEST(LinuxCommandLine, AnyCaseIsTheKeywordSetting) {
  BinaryRun run;
  run.Write("small.pas",
            "program Small;\r\nvar\r\n  total: integer;\r\nprocedure Add(n: integer);\r\n"
            "begin\r\n  total := total + n;\r\nend;\r\n{main program}\r\nbegin\r\n  Add(1);\r\n"
            "end.\r\n");
  run.SetEnv("LISTOVANE_KEYWORDS", "any-case");
  ASSERT_EQ(run.Run({"/small.pas", "/-1"}).exit_code, 0);
  const std::string expected = run.Read("small.txt");
  run.UnsetEnv("LISTOVANE_KEYWORDS");
  ASSERT_EQ(run.Run({"/small.pas", "/-1"}).exit_code, 0);
  ASSERT_NE(run.Read("small.txt"), expected);  // the setting changes this listing
  const RunResult linux = run.Run({"--any-case", "--listing", "small.pas"});
  EXPECT_EQ(linux.exit_code, 0) << linux.err;
  EXPECT_NE(linux.out.find("1 = # of procedures/fns found"), std::string::npos) << linux.out;
  EXPECT_BYTES(run.Read("small.txt"), expected);
}

}  // namespace
}  // namespace listovane::testing
