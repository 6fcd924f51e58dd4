#include "run/setup.h"

#include <gtest/gtest.h>

#include "platform/io_error.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

struct SplitCase {
  const char* path;
  const char* name;
  const char* directory;  // nullptr: the path holds none
};

TEST(SplitPath, CutsAtTheLastSeparatorOrTheFirstColon) {
  const SplitCase cases[] = {
      {"C:\\WORK\\CALC.PAS", "CALC.PAS", "C:\\WORK"},
      {"C:\\CALC.PAS", "CALC.PAS", "C:\\"},  // 3 characters keep the separator
      {"\\X\\CALC.PAS", "CALC.PAS", "\\X\\"},
      {"\\SRC\\CALC.PAS", "CALC.PAS", "\\SRC"},
      {"\\CALC.PAS", "CALC.PAS", "\\"},
      {"/home/ann/src/CALC.PAS", "CALC.PAS", "/home/ann/src"},
      {"a/b\\c/CALC", "CALC", "a/b\\c"},  // the last of either separator
      {"A:CALC.PAS", "CALC.PAS", "A:"},
      {"A:B:CALC", "B:CALC", "A:"},  // the first colon
      {"CALC.PAS", "CALC.PAS", nullptr},
      {"C:\\", "", "C:\\"},
      {"", "", nullptr},
  };
  for (const auto& test_case : cases) {
    const PathParts parts = SplitPath(test_case.path);
    EXPECT_EQ(parts.name, test_case.name) << test_case.path;
    if (test_case.directory == nullptr) {
      EXPECT_FALSE(parts.directory.has_value()) << test_case.path;
    } else {
      EXPECT_EQ(parts.directory, test_case.directory) << test_case.path;
    }
  }
}

TEST(SplitPath, KeepsLongPathsAndNamesWhole) {
  const std::string dir = "/home/" + std::string(200, 'd') + "/src";
  for (const size_t length : {13u, 60u, 200u, 255u, 256u}) {
    const std::string name = std::string(length - 4, 'n') + ".pas";
    const PathParts parts = SplitPath(dir + "/" + name);
    EXPECT_EQ(parts.name, name) << length;
    EXPECT_EQ(parts.directory, dir) << length;
    const PathParts bare = SplitPath(name);
    EXPECT_EQ(bare.name, name) << length;
    EXPECT_FALSE(bare.directory.has_value()) << length;
  }
}

// The whole chain of names from a typed or given name: ".PAS" when the name has no "."
// after its last separator, then the listing and copy names.
TEST(SourceNames, ExtensionAndStemLookAfterTheLastSeparatorAndTakeTheLastDot) {
  struct Case {
    std::string given;
    std::string source;
    std::string listing;
    std::string copy;
  };
  const std::string n200(200, 'n');
  const Case cases[] = {
      // Names that fit in 12 with at most one ".": the 8.3 forms, derived as on DOS.
      {"CALC", "CALC.PAS", "CALC.txt", "CALC.pxs"},
      {"calc.pas", "calc.pas", "calc.txt", "calc.pxs"},
      {"ABCDEFGH.PAS", "ABCDEFGH.PAS", "ABCDEFGH.txt", "ABCDEFGH.pxs"},
      {"ABCDEFGHIJK.", "ABCDEFGHIJK.", "ABCDEFGHIJK.txt", "ABCDEFGHIJK.pxs"},
      // A 12-character name without "." gets ".PAS" whole.
      {"NODOTNAME123", "NODOTNAME123.PAS", "NODOTNAME123.txt", "NODOTNAME123.pxs"},
      // Longer names, never cut.
      {"RodentControl", "RodentControl.PAS", "RodentControl.txt", "RodentControl.pxs"},
      {"LONGNAMEXYZABC.PAS", "LONGNAMEXYZABC.PAS", "LONGNAMEXYZABC.txt", "LONGNAMEXYZABC.pxs"},
      {n200 + ".pp", n200 + ".pp", n200 + ".txt", n200 + ".pxs"},
      // Several dots: the stem runs to the last.
      {"calc.v2.pas", "calc.v2.pas", "calc.v2.txt", "calc.v2.pxs"},
      {"A.B.PAS", "A.B.PAS", "A.B.txt", "A.B.pxs"},
      {"a.b.c", "a.b.c", "a.b.txt", "a.b.pxs"},
      // A name that holds a path: only its last part counts.
      {"v1.0/calc", "v1.0/calc.PAS", "v1.0/calc.txt", "v1.0/calc.pxs"},
      {"OLD.D\\CALC", "OLD.D\\CALC.PAS", "OLD.D\\CALC.txt", "OLD.D\\CALC.pxs"},
      {"src/calc.pas", "src/calc.pas", "src/calc.txt", "src/calc.pxs"},
  };
  for (const auto& test_case : cases) {
    std::string source = test_case.given;
    AddDefaultExtension(source);
    EXPECT_EQ(source, test_case.source) << test_case.given;
    const OutputNames names = DeriveNames(source);
    EXPECT_EQ(names.listing_name, test_case.listing) << test_case.given;
    EXPECT_EQ(names.copy_name, test_case.copy) << test_case.given;
  }
}

// Setup on the in-memory file system, as a script would drive it.
struct SetupRun {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryFileSystem files{"/work", DriveMap{{'D', "/drive"}}};
  Settings settings;

  explicit SetupRun(std::string input) : keyboard(std::move(input)) {}
  bool Run(const std::vector<std::string>& arguments) {
    SetupResult result = RunSetup(arguments, "/work", console, keyboard, files);
    settings = result.settings;
    return result.source != nullptr;
  }
};

TEST(RunSetup, EachFailedAttemptIsReportedAndRelativeDirectoriesStartAtTheStart) {
  SetupRun run("src\\DEEP\nQ:X\nD:\\HELLO\n");
  run.files.AddFile("/work/src/src/DEEP.PAS", "");
  run.files.AddFile("/drive/HELLO.PAS", "");
  run.files.AddDirectory("/work/src/dir.pas");
  EXPECT_TRUE(run.Run({"/src/dir.pas", "/0"}));
  EXPECT_EQ(run.console.errors(),
            "listovane: cannot open /work/src/dir.pas: Is a directory\n"
            "listovane: cannot open /work/src/DEEP.PAS: No such file or directory\n"
            "listovane: cannot open Q:X.PAS: no directory stands for drive Q: "
            "(LISTOVANE_DRIVE_Q is not set)\n");
  EXPECT_EQ(run.files.CurrentDirectory(), "/drive");
  EXPECT_EQ(run.settings.source_name, "HELLO.PAS");
}

// A name answer may hold a directory, read as a directory text is: the source is
// opened there, and the copy and listing files are created there too, under the name
// without it. The heading keeps the name as typed.
TEST(RunSetup, ANameAnswerThatHoldsADirectoryIsOpenedThere) {
  struct Case {
    const char* input;
    const char* directory;  // current on return: where the outputs are created
    const char* name;
    const char* copy;
  };
  const Case cases[] = {
      {"sub\\CALC\n\n0\n1\n1\n", "/work/sub", "sub\\CALC.PAS", "CALC.pxs"},
      {"sub/CALC\n\n0\n1\n1\n", "/work/sub", "sub/CALC.PAS", "CALC.pxs"},
      {"\\drive\\sub\\CALC\n\n0\n1\n1\n", "/drive/sub", "\\drive\\sub\\CALC.PAS", "CALC.pxs"},
      {"sub\\CALC\ndrive\n0\n1\n1\n", "/work/drive/sub", "sub\\CALC.PAS", "CALC.pxs"},
      {"D:CALC.v2\n\n0\n1\n1\n", "/drive", "D:CALC.v2", "CALC.pxs"},
      {"D:\\sub\\CALC\n\n0\n1\n1\n", "/drive/sub", "D:\\sub\\CALC.PAS", "CALC.pxs"},
      // A failed attempt leaves the current directory as it was: the bare name that
      // follows is looked for in the start directory, not in sub.
      {"sub\\NONE\n\nCALC\n\n0\n1\n1\n", "/work", "CALC.PAS", "CALC.pxs"},
  };
  for (const Case& test_case : cases) {
    SetupRun run(test_case.input);
    run.files.AddFile("/work/sub/CALC.PAS", "");
    run.files.AddFile("/work/drive/sub/CALC.PAS", "");
    run.files.AddFile("/work/CALC.PAS", "");
    run.files.AddFile("/drive/sub/CALC.PAS", "");
    run.files.AddFile("/drive/CALC.v2", "");
    EXPECT_TRUE(run.Run({})) << test_case.input << run.console.errors();
    EXPECT_EQ(run.files.CurrentDirectory(), test_case.directory) << test_case.input;
    EXPECT_EQ(run.settings.source_name, test_case.name) << test_case.input;
    EXPECT_EQ(run.settings.copy_name, test_case.copy) << test_case.input;
  }
  SetupRun failed("sub\\NONE\n\nQ:X\n\n\n");
  failed.files.AddDirectory("/work/sub");
  EXPECT_FALSE(failed.Run({}));
  EXPECT_EQ(failed.console.errors(),
            "listovane: cannot open /work/sub/NONE.PAS: No such file or directory\n"
            "listovane: cannot open Q:X.PAS: no directory stands for drive Q: "
            "(LISTOVANE_DRIVE_Q is not set)\n");
  EXPECT_EQ(failed.files.CurrentDirectory(), "/work");
}

TEST(RunSetup, InputEndingAtANameAskedForAgainIsAnError) {
  SetupRun reentry("");
  EXPECT_THROW(reentry.Run({"/MISSING"}), IoError);
  SetupRun empty_line("\n");
  EXPECT_FALSE(empty_line.Run({"/MISSING"}));
  SetupRun first_question("");
  EXPECT_FALSE(first_question.Run({}));
  SetupRun question_again("MISSING\n\n");
  EXPECT_THROW(question_again.Run({}), IoError);
  EXPECT_EQ(question_again.console.errors(),
            "listovane: cannot open /work/MISSING.PAS: No such file or directory\n");
}

// The settings a run is given on its command line or answers: unreadable numbers keep
// the defaults, printer 1, no copy and globals highlighted everywhere.
TEST(RunSetup, SettingsFromTheCommandLineAndTheQuestions) {
  struct Case {
    std::vector<std::string> arguments;
    const char* typed;
    int printer_choice;
    OutputChannel channel;
    CopyMode copy_mode;
    bool highlight_globals_before_main;
  };
  constexpr auto kPrinter = OutputChannel::kPrinter;
  constexpr auto kListing = OutputChannel::kListingFile;
  const Case cases[] = {
      {{"/P"}, "", 1, kPrinter, CopyMode::kNone, true},
      {{"/P", "/-3", "/2", "/0"}, "", 3, kListing, CopyMode::kWithoutBraceComments, false},
      {{"/P", "/-32768", "/1"}, "", 32768, kListing, CopyMode::kWithoutParenComments, true},
      {{"/P", "/x", "/y", "/z"}, "", 1, kPrinter, CopyMode::kNone, true},
      {{"/P", "/0", "/255", "/7"}, "", 0, kPrinter, CopyMode::kNone, false},
      {{"/P", "/-0", "/3", "/1"}, "", 0, kPrinter, CopyMode::kWithoutComments, true},
      // A negative answer names the same printer: the listing file cannot be chosen.
      {{}, "P\n\n-4\n3\n0\n", 4, kPrinter, CopyMode::kWithoutComments, false},
      {{}, "P\n\n0\n4\n1\n", 0, kPrinter, CopyMode::kNone, true},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.typed);
    SetupRun run(test_case.typed);
    run.files.AddFile("/work/P.PAS", "");
    ASSERT_TRUE(run.Run(test_case.arguments));
    EXPECT_EQ(run.settings.source_name, "P.PAS");
    EXPECT_EQ(run.settings.listing_name, "P.txt");
    EXPECT_EQ(run.settings.copy_name, "P.pxs");
    EXPECT_EQ(run.settings.source_directory, "");
    EXPECT_EQ(run.settings.printer_choice, test_case.printer_choice);
    EXPECT_EQ(run.settings.channel, test_case.channel);
    EXPECT_EQ(run.settings.copy_mode, test_case.copy_mode);
    EXPECT_EQ(run.settings.highlight_globals_before_main, test_case.highlight_globals_before_main);
  }
}

}  // namespace
}  // namespace listovane
