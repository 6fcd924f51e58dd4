#include "run/setup.h"

#include <gtest/gtest.h>

#include "platform/io_error.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

struct SplitCase {
  const char* path;
  const char* directory_before;
  const char* name;
  const char* directory_after;
};

TEST(SplitPath, CutsAtTheLastSeparatorOrTheFirstColon) {
  const SplitCase cases[] = {
      {"C:\\WORK\\CALC.PAS", "", "CALC.PAS", "C:\\WORK"},
      {"C:\\CALC.PAS", "", "CALC.PAS", "C:\\"},  // 3 characters keep the separator
      {"\\X\\CALC.PAS", "", "CALC.PAS", "\\X\\"},
      {"\\SRC\\CALC.PAS", "", "CALC.PAS", "\\SRC"},
      {"\\CALC.PAS", "", "CALC.PAS", "\\"},
      {"/home/ann/src/CALC.PAS", "", "CALC.PAS", "/home/ann/src"},
      {"a/b\\c/CALC", "", "CALC", "a/b\\c"},  // the last of either separator
      {"A:CALC.PAS", "", "CALC.PAS", "A:"},
      {"A:B:CALC", "", "B:CALC", "A:"},                // the first colon
      {"CALC.PAS", "C:\\OLD", "CALC.PAS", "C:\\OLD"},  // no directory: the old one stays
      {"C:\\", "", "", "C:\\"},
      {"", "keep", "", "keep"},
  };
  for (const auto& c : cases) {
    std::string directory(c.directory_before);
    EXPECT_EQ(SplitPath(c.path, directory), c.name) << c.path;
    EXPECT_EQ(directory, c.directory_after) << c.path;
  }
}

TEST(SplitPath, KeepsLongPathsAndNamesWhole) {
  const std::string dir = "/home/" + std::string(200, 'd') + "/src";
  for (const size_t length : {13u, 60u, 200u, 255u, 256u}) {
    const std::string name = std::string(length - 4, 'n') + ".pas";
    std::string directory;
    EXPECT_EQ(SplitPath(dir + "/" + name, directory), name) << length;
    EXPECT_EQ(directory, dir) << length;
    EXPECT_EQ(SplitPath(name, directory), name) << length;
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
      // Names that fit in 12 with at most one ".": as the Part has them.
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
  for (const auto& c : cases) {
    std::string source = c.given;
    AddDefaultExtension(source);
    EXPECT_EQ(source, c.source) << c.given;
    std::string copy;
    std::string listing;
    DeriveNames(source, copy, listing);
    EXPECT_EQ(listing, c.listing) << c.given;
    EXPECT_EQ(copy, c.copy) << c.given;
  }
}

// Setup on the in-memory file system, as a script would drive it.
struct SetupRun {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryFileSystem files{"/work", DriveMap{{'D', "/drive"}}};
  std::string name, copy, listing, directory;
  int16_t choice = 0;
  uint8_t mode = 0, globals = 0;

  explicit SetupRun(std::string input) : keyboard(std::move(input)) {}
  bool Run(std::vector<std::string> arguments) {
    return RunSetup(name, copy, listing, directory, choice, mode, globals, arguments, "/work",
                    console, keyboard, files) != nullptr;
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
  EXPECT_EQ(run.name, "HELLO.PAS");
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
  for (const Case& c : cases) {
    SetupRun run(c.input);
    run.files.AddFile("/work/sub/CALC.PAS", "");
    run.files.AddFile("/work/drive/sub/CALC.PAS", "");
    run.files.AddFile("/work/CALC.PAS", "");
    run.files.AddFile("/drive/sub/CALC.PAS", "");
    run.files.AddFile("/drive/CALC.v2", "");
    EXPECT_TRUE(run.Run({})) << c.input << run.console.errors();
    EXPECT_EQ(run.files.CurrentDirectory(), c.directory) << c.input;
    EXPECT_EQ(run.name, c.name) << c.input;
    EXPECT_EQ(run.copy, c.copy) << c.input;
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

}  // namespace
}  // namespace listovane
