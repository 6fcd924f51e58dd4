// The run as a whole on in-memory doubles: the pass-1 report, the routine limit and
// its stop, what each channel receives at the end.
#include "run/run.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>

#include "bytes_view.h"
#include "platform/io_error.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

struct Harness {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryFileSystem files{"/work"};
  FixedClock clock{DateTime{1989, 3, 7, 9, 5}};
  StringSink printer;

  KeywordCase keywords = KeywordCase::kCapitalsOnly;

  explicit Harness(std::string keys = {}) : keyboard(std::move(keys)) {}
  int Run(std::vector<std::string> arguments) {
    return listovane::Run(Platform{console, keyboard, files, clock, printer, std::move(arguments),
                                   EncodingSetting::kDecide, keywords});
  }
};

std::string Routines(int count) {
  std::string text = "PROGRAM P;\r\n";
  for (int i = 1; i <= count; ++i) {
    text += "PROCEDURE R" + std::to_string(i) + ";\r\nbegin\r\nend;\r\n";
  }
  return text + "{main program}\r\nbegin\r\nend.\r\n";
}

const std::string kLimitPrompt =
    "Program has collected the max # of procedures & functions=\n"
    "20 any remaining declaration text will be bypassed.\n"
    "<cr> to continue program, Q will STOP Program.\n";

// The prompt goes between the first two lines because the limit is met during the search, before
// the finish is reported.
std::string PassReport(int line, int routines, const std::string& prompt = "") {
  return "Starting declaration search process\n" + prompt +
         "Finished with finding procedures/fns.\n"
         "Declaration searched to line= " +
         std::to_string(line) + "\n" + std::to_string(routines) + " = # of procedures/fns found\n";
}

// The console text after the banner and the setup messages.
std::string AfterSetup(const std::string& console) {
  // Without the start line the whole text is returned, so a failed comparison shows what the run
  // printed instead.
  const size_t at = console.find("Starting declaration search process");
  return at == std::string::npos ? console : console.substr(at);
}

TEST(MainRun, DeclarationPassStopsAtTheMarkerTheEndOrTheLimit) {
  struct Case {
    const char* name;
    std::string source;
    std::string report;
  };
  const Case cases[] = {
      {"marker on line 40",
       std::string("PROGRAM P;\r\n") +
           [] {
             std::string body;
             for (int i = 2; i < 40; ++i) body += "x := 1;\r\n";
             return body;
           }() +
           "{main program}\r\nbegin\r\nend.\r\n",
       PassReport(40, 0)},
      {"marker after code on line 2", "PROGRAM P;\r\nbegin {main program}\r\nend.\r\n",
       PassReport(2, 0)},
      {"marker in capitals", "PROGRAM P;\r\n{MAIN PROGRAM}\r\nend.\r\n", PassReport(2, 0)},
      {"marker in another case is not one", "PROGRAM P;\r\n{Main Program}\r\nend.\r\n",
       PassReport(3, 0)},
      {"marker on line 1", "{main program}\r\nPROGRAM P;\r\nend.\r\n", PassReport(1, 0)},
      {"no marker", "PROGRAM P;\r\nbegin\r\nend.", PassReport(3, 0)},
      {"empty file", "", PassReport(1, 0)},
      {"21 routines, Enter at the prompt", Routines(21), PassReport(60, 20, kLimitPrompt)},
      {"exactly 20 routines", Routines(20), PassReport(60, 20, kLimitPrompt)},
  };
  for (const auto& test_case : cases) {
    Harness harness("\r");
    harness.files.AddFile("/work/P.PAS", test_case.source);
    EXPECT_EQ(harness.Run({"/P.PAS", "/0"}), kExitDone) << test_case.name;
    EXPECT_EQ(AfterSetup(harness.console.text()), test_case.report) << test_case.name;
  }
}

// With nothing printed (the choice 0, or a re-entered choice of 0) the channel gets
// nothing: no set-up strings, heading, title, annotation, line or index, even where the
// stages have work on a line; a listing file is still made, empty.
TEST(MainRun, NothingReachesTheChannelWithoutPrinting) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string keys;
  };
  const Case cases[] = {
      {"choice 0", {"/P.PAS", "/0"}, ""},
      {"printer, re-entered as 0", {"/P.PAS", "/6"}, "0\r"},
      {"listing file, re-entered as 0", {"/P.PAS", "/-6"}, "0\r"},
  };
  for (const Case& test_case : cases) {
    Harness harness(test_case.keys);
    harness.files.AddFile(
        "/work/P.PAS",
        "PROGRAM P;\r\nPROCEDURE Q;\r\nbegin { c }\r\nend;\r\nbegin\r\n  Q;\r\nend.\r\n");
    EXPECT_EQ(harness.Run(test_case.arguments), kExitDone) << test_case.what;
    EXPECT_EQ(harness.printer.bytes(), "") << test_case.what;
    const std::optional<std::string> listing = harness.files.File("/work/P.txt");
    if (test_case.arguments[1][1] == '-') {
      EXPECT_EQ(listing, "") << test_case.what;
    } else {
      EXPECT_FALSE(listing.has_value()) << test_case.what;
    }
    EXPECT_NE(harness.console.text().find("1 = # of procedures/fns found"), std::string::npos)
        << test_case.what << ": " << harness.console.text();
  }
}

TEST(MainRun, QAtTheRoutineLimitStopsWithoutIndexAndLeavesTheDirectory) {
  for (const std::string key : {"Q", "q"}) {
    Harness harness(key);
    harness.files.AddFile("/work/src/P.PAS", Routines(21));
    EXPECT_EQ(harness.Run({"/src/P.PAS", "/-1", "/3"}), kExitDone);
    EXPECT_EQ(AfterSetup(harness.console.text()),
              "Starting declaration search process\n" + kLimitPrompt);
    EXPECT_EQ(harness.files.File("/work/src/P.pxs"), "");  // the listing pass never began
    const auto listing = harness.files.File("/work/src/P.txt");
    ASSERT_TRUE(listing.has_value());
    EXPECT_EQ(listing->find(" These are the procedures"), std::string::npos);
    EXPECT_EQ(harness.files.CurrentDirectory(), "/work/src");
    EXPECT_EQ(harness.printer.bytes(), "");
  }
}

// The keyword stage reads along with detection and both passes: each reading from the
// first line starts in code, and the declaration pass after a unit's "N" goes on with
// detection's reading. Here the marker line opens a comment that hides a heading.
TEST(MainRun, AnyCaseFollowsEachReadingOfTheSource) {
  const std::string unit =
      "unit u;\r\ninterface\r\nprocedure a;\r\nimplementation\r\n"
      "{main program} { the rest:\r\nprocedure hidden;\r\n}\r\nprocedure b;\r\nbegin\r\nend;\r\n"
      "end.\r\n";
  struct Case {
    const char* keys;
    int line;
    int routines;
  };
  // Enter: the declaration pass reads from the first line (a, up to the marker); "N":
  // it goes on after the marker line inside the comment that the marker line opened
  // (b only, not hidden).
  for (const Case& test_case : {Case{"\r", 5, 1}, Case{"n", 10, 1}}) {
    Harness harness(test_case.keys);
    harness.keywords = KeywordCase::kAnyCase;
    harness.files.AddFile("/work/U.PAS", unit);
    EXPECT_EQ(harness.Run({"/U.PAS", "/-1"}), kExitDone);
    EXPECT_NE(harness.console.text().find(PassReport(test_case.line, test_case.routines)),
              std::string::npos)
        << test_case.keys << harness.console.text();
    const std::string listing = harness.files.File("/work/U.txt").value_or("");
    // The listing pass reads from the first line again: the header word and both
    // headings outside the comment in capitals, the one in it as written.
    EXPECT_NE(listing.find("UNIT\r\n"), std::string::npos) << test_case.keys;
    EXPECT_NE(listing.find("procedure hidden;"), std::string::npos) << test_case.keys;
    EXPECT_NE(listing.find("PROCEDURE "), std::string::npos) << test_case.keys;
  }
}

TEST(MainRun, NormalEndRestoresTheStartDirectory) {
  Harness harness;
  harness.files.AddFile("/work/src/P.PAS", "PROGRAM P;\r\nbegin\r\nend.\r\n");
  EXPECT_EQ(harness.Run({"/src/P.PAS", "/0", "/1"}), kExitDone);
  EXPECT_EQ(harness.files.CurrentDirectory(), "/work");
  EXPECT_EQ(harness.files.File("/work/src/P.pxs"), "PROGRAM P;\r\nbegin\r\nend.\r\n");
}

TEST(MainRun, ChoiceZeroWritesNothingAnywhere) {
  Harness harness;
  harness.files.AddFile("/work/P.PAS", Routines(2));
  EXPECT_EQ(harness.Run({"/P.PAS", "/0"}), kExitDone);
  EXPECT_EQ(harness.printer.bytes(), "");
  EXPECT_FALSE(harness.files.File("/work/P.txt").has_value());
}

TEST(MainRun, PrinterEndsWithAFormFeedOnlyForABuiltInProfile) {
  // The index report that follows has its own form feed on the printer.
  Harness builtin;
  builtin.files.AddFile("/work/P.PAS", "PROGRAM P;\r\n");
  builtin.Run({"/P.PAS", "/1"});
  const std::string& bytes = builtin.printer.bytes();
  const size_t index = bytes.find(" These are the procedures/functions detected in program ");
  ASSERT_NE(index, std::string::npos) << testing::Readable(bytes);
  // Run puts this form feed after the last listed line and before the index; the one at the very
  // end belongs to the index report.
  EXPECT_EQ(bytes[index - 1], '\x0c');
  EXPECT_EQ(bytes.back(), '\x0c');

  Harness file;
  file.files.AddFile("/work/P.PAS", "PROGRAM P;\r\n");
  file.Run({"/P.PAS", "/-1"});
  const std::string listing = file.files.File("/work/P.txt").value_or("");
  // Run sends its form feed only when the channel is the printer, so the listing file holds none,
  // whatever the choice.
  EXPECT_EQ(listing.find('\x0c'), std::string::npos) << testing::Readable(listing);
}

TEST(MainRun, RoutineNamedByTheBlockMarkerIsAnnotatedWhereTheCaseStageAppendsIt) {
  // The case stage appends its block marker after the literal is cut away or the
  // comment stripped: the comment-free line keeps the length of the line as read but
  // now holds the routine's name.
  for (const std::string case_line : {"  case 5 of 'AAAA'", "  case 5 of {AAAA}"}) {
    SCOPED_TRACE(case_line);
    Harness harness;
    harness.files.AddFile("/work/P.PAS",
                          "PROGRAM P;\r\nVAR\r\n  counter: integer;\r\nPROCEDURE beGin;\r\n"
                          "begin\r\nend;\r\n{main program}\r\nbegin\r\n" +
                              case_line + "\r\n  1: counter := 2;\r\n  end;\r\nend.\r\n");
    harness.Run({"/P.PAS", "/-1", "/0", "/1"});
    const std::string listing = harness.files.File("/work/P.txt").value_or("");
    // The comment prints between the codes of comment emphasis.
    const size_t at = listing.find("  case 5 of ");
    ASSERT_NE(at, std::string::npos) << testing::Readable(listing);
    const size_t annotation = listing.rfind("{Proc# 1}", at);
    ASSERT_NE(annotation, std::string::npos) << testing::Readable(listing);
    // The annotation stands on its own line just above the case line.
    EXPECT_EQ(listing.find('\n', annotation), at - 1) << testing::Readable(listing);
  }
}

// A file system whose files open, and whose reads run out of memory.
class MemoryExhaustingFiles : public MemoryFileSystem {
 public:
  using MemoryFileSystem::MemoryFileSystem;

 protected:
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                         AccessFailure& failure) override {
    if (!MemoryFileSystem::DoOpenRead(name, role, failure)) return nullptr;
    return std::make_unique<Exhausting>();
  }

 private:
  struct Exhausting : ByteSource {
    size_t Read(char*, size_t) override { throw std::bad_alloc(); }
    void Rewind() override {}
    std::optional<DateTime> Modified() const override { return std::nullopt; }
  };
};

TEST(MainRun, MemoryThatRunsOutIsAFailureNamingTheSource) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryExhaustingFiles files{"/work"};
  files.AddFile("/work/src/P.PAS", "PROGRAM P;\r\n");
  const FixedClock clock{DateTime{1989, 3, 7, 9, 5}};
  StringSink printer;
  try {
    listovane::Run(Platform{console, keyboard, files, clock, printer, {"/src/P.PAS", "/1"}});
    FAIL() << "the run went on without memory";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot list /work/src/P.PAS: out of memory");
  }
}

TEST(MainRun, MissingPrinterCommandFileIsAnError) {
  Harness harness;
  harness.files.AddFile("/work/P.PAS", "PROGRAM P;\r\n");
  EXPECT_THROW(harness.Run({"/P.PAS", "/7"}), IoError);
}

}  // namespace
}  // namespace listovane
