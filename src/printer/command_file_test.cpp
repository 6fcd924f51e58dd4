#include "printer/command_file.h"

#include <gtest/gtest.h>

#include <string>

#include "bytes_view.h"
#include "platform/io_error.h"
#include "platform/memory_file_system.h"
#include "printer/testing_hex.h"

namespace listovane {
namespace {

using testing::Hex;

constexpr const char* kRetrieving = "Retrieving printer command file,<cr> to continue\n";

std::string Failed(int line) {
  return "Conversion of #xx to ascii failed on line=" + std::to_string(line) + "\n";
}

// The start directory holds the command files; the run works in the source's directory.
struct Loader {
  Loader() {
    files.AddDirectory("/src");
    EXPECT_TRUE(files.ChangeDirectory("/src"));
  }

  void Load(int16_t choice) {
    LoadCommandFile(choice, codes, init_string, tab_string, {console, keyboard, files, start});
  }
  // Loads CMDprnt7.lst holding `text`.
  void Load7(const std::string& text) {
    files.AddFile("/start/CMDprnt7.lst", text);
    Load(7);
  }

  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryFileSystem files{"/start"};
  std::string start = "/start";
  PrinterCodes codes;
  SetupString init_string;
  SetupString tab_string;
};

TEST(LoadCommandFile, ReadsTheEpsonFxExampleFile) {
  Loader loader;
  loader.Load7(
      "#27M{comments in braces: elite}\r\n"
      "#27#15{small print: condensed}\r\n"
      "#27P#18{normal print}\r\n"
      "#27E#27-#01{declaration mark on}\r\n"
      "#27F#27-#00{declaration mark off}\r\n"
      "#274{local variable on}\r\n"
      "#275{local variable off}\r\n"
      "#27G{global variable on}\r\n"
      "#27H{global variable off}\r\n"
      "#09{tab to the annotation column}\r\n"
      "#14{wide title}\r\n"
      "#27G{title on}\r\n"
      "#27P#27H{title off}\r\n"
      "#27@#27C#66#27N#04#27l#02{set-up}\r\n"
      "#27D#70#00{tab stop at column 70}\r\n");
  const char* expected[] = {"1B 4D", "1B 0F", "1B 50 12",   "1B 45 1B 2D 01", "1B 46 1B 2D 00",
                            "1B 34", "1B 35", "1B 47",      "1B 48",          "09",
                            "0E",    "1B 47", "1B 50 1B 48"};
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(k);
    EXPECT_BYTES(loader.codes.Entry(k).view(), Hex(expected[k - 1]));
  }
  EXPECT_BYTES(loader.init_string.view(), Hex("1B 40 1B 43 42 1B 4E 04 1B 6C 02"));
  EXPECT_BYTES(loader.tab_string.view(), Hex("1B 44 46 00"));
  EXPECT_EQ(loader.console.text(), kRetrieving);
}

struct LineCase {
  const char* text;   // line 1 of the file
  const char* value;  // entry 1, in hex
  int failures;       // conversion failure lines for line 1
};

TEST(LoadCommandFile, CommentsAndCharacterCodes) {
  const LineCase cases[] = {
      {"{#27M", "", 0},                    // a comment from the first character
      {"#27M  {elite", "1B 4D 20 20", 0},  // blanks before the comment are kept
      {" A #65", "20 41 20 41", 0},        // nothing is trimmed
      {"#7", "07", 0},                     // one digit where the line ends
      {"#7{bell", "07", 0},                // ... or where the comment begins
      {"#07x", "07 78", 0},
      {"#7x", "00", 1},  // the "x" goes with the failed number
      {"#", "00", 1},
      {"x#", "78 00", 1},
      {"#35", "00", 1},          // gives "#", which has nothing after it
      {"#3535", "00", 1},        // "#35" twice over, then a bare "#"
      {"#6565", "41 36 35", 0},  // an "A" is not converted again
      {"#99", "63", 0},
      {"# 9", "09", 0},  // blanks in front of the number
      {"#+9", "09", 0},  // and a plus sign are accepted
      {"#-1", "00", 1},  // a negative number fails
      {"#-0", "00", 0},  // ... but minus zero is zero
      {"#9 ", "00", 1},  // a blank after the digit is not
      {"#+", "00", 1},
      {"#  ", "00", 1},
      {"#$1", "00", 1},                                   // hexadecimal is not read
      {"#xy#z", "00 00", 2},                              // one failure line for each
      {"#x#y", "00 79", 1},                               // the second "#" went with the first
      {"#27#27#27#27#27#27#27", "1B 1B 1B 1B 1B 1B", 0},  // cut to 6 bytes
      {"ABCDEFGH", "41 42 43 44 45 46", 0},
  };
  for (const LineCase& test_case : cases) {
    SCOPED_TRACE(test_case.text);
    Loader loader;
    loader.Load7(std::string(test_case.text) + "\r\n");
    EXPECT_BYTES(loader.codes.Entry(1).view(), Hex(test_case.value));
    std::string console = kRetrieving;
    for (int i = 0; i < test_case.failures; ++i) console += Failed(1);
    EXPECT_EQ(loader.console.text(), console);
  }
}

TEST(LoadCommandFile, FailureLineNamesTheLineNumber) {
  Loader loader;
  loader.Load7("#27M\n\n#7x\n\n\n\n\n\n\n\n\n\n\n#27@#z\n#");
  EXPECT_BYTES(loader.codes.Entry(3).view(), Hex("00"));
  EXPECT_BYTES(loader.init_string.view(), Hex("1B 40 00"));
  EXPECT_BYTES(loader.tab_string.view(), Hex("00"));
  EXPECT_EQ(loader.console.text(), std::string(kRetrieving) + Failed(3) + Failed(14) + Failed(15));
}

TEST(LoadCommandFile, OnlyTheFirstSixtyCharactersOfALineCount) {
  // Line 14 holds 70 characters with a "{" at position 65: the "{" is never seen.
  std::string text(13, '\n');
  const std::string long_line = std::string(64, 'a') + "{" + std::string(5, 'b');
  text += long_line + "\n" + std::string(59, 'c') + "#27\n";
  Loader loader;
  loader.Load7(text);
  EXPECT_EQ(loader.init_string.view(), std::string(60, 'a'));
  // The "#" at position 60 has no digits left within the 60 characters read.
  EXPECT_BYTES(loader.tab_string.view(), std::string(59, 'c') + Hex("00"));
  EXPECT_EQ(loader.console.text(), std::string(kRetrieving) + Failed(15));
}

TEST(LoadCommandFile, ShortFileLeavesTheMissingEntriesEmpty) {
  std::string text;
  for (int k = 1; k <= 10; ++k) text.append("C").append(std::to_string(k)).append("\r\n");
  Loader loader;
  loader.Load7(text);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(loader.codes.Entry(k).view(), std::string("C").append(std::to_string(k)));
  }
  for (int k = 11; k <= 13; ++k) EXPECT_TRUE(loader.codes.Entry(k).empty());
  EXPECT_TRUE(loader.init_string.empty());
  EXPECT_TRUE(loader.tab_string.empty());
  EXPECT_EQ(loader.console.text(), kRetrieving);
}

TEST(LoadCommandFile, EmptyFileGivesNoCodes) {
  Loader loader;
  loader.Load7("");
  for (const CodeText& code : loader.codes.entries) EXPECT_TRUE(code.empty());
  EXPECT_EQ(loader.console.text(), kRetrieving);
}

TEST(LoadCommandFile, LinesAfterTheFifteenthAreNotRead) {
  std::string text;
  for (int k = 1; k <= 15; ++k) text.append("L").append(std::to_string(k)).append("\n");
  text += "#x16\n#y17\n";
  Loader loader;
  loader.Load7(text);
  EXPECT_EQ(loader.codes[Code::kTitleOff].view(), "L13");
  EXPECT_EQ(loader.init_string.view(), "L14");
  EXPECT_EQ(loader.tab_string.view(), "L15");
  EXPECT_EQ(loader.console.text(), kRetrieving);
}

TEST(LoadCommandFile, ReadsFromTheStartDirectoryAndReturns) {
  Loader loader;
  loader.files.AddFile("/src/CMDprnt8.lst", "WRONG\n");
  loader.files.AddFile("/start/CMDprnt8.lst", "RIGHT\n");
  loader.Load(-8);
  EXPECT_EQ(loader.codes[Code::kBraceCommentOn].view(), "RIGHT");
  EXPECT_EQ(loader.files.CurrentDirectory(), "/src");
  EXPECT_EQ(loader.keyboard.reattached(), 1);
}

TEST(LoadCommandFile, MissingFileIsAnErrorNamingIt) {
  Loader loader;
  loader.files.AddFile("/src/CMDprnt9.lst", "in the wrong directory\n");
  try {
    loader.Load(9);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.path(), "/start/CMDprnt9.lst");
    EXPECT_EQ(e.what_failed(), "cannot read printer command file");
  }
  EXPECT_EQ(loader.console.text(), kRetrieving);
}

TEST(LoadCommandFile, StartDirectoryThatIsGoneIsAnError) {
  Loader loader;
  loader.start = "/gone";
  try {
    loader.Load(7);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.path(), "/gone");
  }
  EXPECT_EQ(loader.console.text(), "");
}

}  // namespace
}  // namespace listovane
