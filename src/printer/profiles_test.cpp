#include "printer/profiles.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bytes_view.h"
#include "platform/io_error.h"
#include "platform/memory_file_system.h"
#include "printer/testing_hex.h"

namespace listovane {
namespace {

using testing::Hex;

// The codes and set-up strings each built-in profile must give, written out from the
// printer manuals' tables: the escape character already in front of entries 4 to 9,
// 12 and 13.
struct ExpectedProfile {
  int number;
  std::array<const char*, kCodeCount> codes;
  const char* init_string;
  const char* tab_string;
};

// Must stay in order of number without gaps, because the tests reach profile n as kExpected[n -
// 1]: kExpected[3] is profile 4.
const ExpectedProfile kExpected[] = {
    {1,
     {"1B 4D", "1B 0F", "1B 50 12", "1B 45 1B 2D 01", "1B 46 1B 2D 00", "1B 34", "1B 35", "1B 47",
      "1B 48", "09", "0E", "1B 47", "1B 50 1B 48"},
     "1B 40 1B 43 42 1B 4E 04 1B 6C 02",
     "1B 44 46 00"},
    {2,
     {"0F", "0F", "12", "1B 45 1B 2D 01", "1B 46 1B 2D 00", "1B 34", "1B 35", "1B 47", "1B 48",
      "09", "0E", "1B 45", "1B 46"},
     "1B 40 1B 43 42 1B 4E 04",
     "1B 44 46 00"},
    {3,
     {"1B 3A", "0F", "12", "1B 45 1B 2D 01", "1B 46 1B 2D 00", "1B 47", "1B 48", "1B 47", "1B 48",
      "09", "0E", "1B 47", "1B 48"},
     "12 1B 43 42 1B 4E 04 1B 58 02 50",
     "1B 44 46 00"},
    {4,
     {"1B 77 32", "1B 77 33", "1B 77 30", "1B 45 1B 2D 31", "1B 46 1B 2D 30", "1B 34", "1B 35",
      "1B 47", "1B 48", "09", "0E", "1B 61 01", "1B 61 00"},
     "9B 40 9B 43 42 9B 4E 04 9B 6C 02",
     "1B 44 46 00"},
    {5,
     {"1B 3A", "0F", "12", "1B 45 1B 2D 01", "1B 46 1B 2D 00", "1B 25 47", "1B 25 48", "1B 47",
      "1B 48", "09", "0E", "1B 47", "1B 48"},
     "12 1B 43 42 1B 4E 04 1B 58 02 50",
     "1B 44 46 00"},
};

// Each set-up string carries its own CR LF because SelectPrinter sends the two with separate
// WriteLine calls. Hex returns a std::string, so the 00 that ends the tab strings stays in the
// comparison.
std::string SetupBytes(const ExpectedProfile& profile) {
  return Hex(profile.init_string) + "\r\n" + Hex(profile.tab_string) + "\r\n";
}

void ExpectCodes(const PrinterCodes& codes, const ExpectedProfile& profile) {
  for (size_t i = 0; i < kCodeCount; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    EXPECT_BYTES(codes.entries[i].view(), Hex(profile.codes[i]));
  }
}

// Codes start out empty, so this shows that a selection ending in 0 filled none of them.
void ExpectNoCodes(const PrinterCodes& codes) {
  for (const CodeText& code : codes.entries) EXPECT_TRUE(code.empty());
}

// One selection with a scripted keyboard answering any re-entry question.
struct Selection {
  // With nothing typed, a re-entry question meets the end of the input at once.
  explicit Selection(std::string typed = {}) : keyboard(std::move(typed)) {}

  // The context holds references, the directory included, so what it refers to are members that
  // outlive the call.
  int Select(int choice) {
    return SelectPrinter(choice, codes, channel, {console, keyboard, files, start});
  }

  MemoryConsole console;
  ScriptedKeyboard keyboard;
  MemoryFileSystem files{"/start"};
  std::string start = "/start";
  PrinterCodes codes;
  StringSink channel;
};

// A fresh Selection for each profile keeps the channel from gathering the strings of the one
// before. The empty console shows that a valid choice asks nothing.
TEST(SelectPrinter, EveryBuiltinProfileGivesItsCodesAndSendsItsSetupStringsOnce) {
  for (const ExpectedProfile& profile : kExpected) {
    SCOPED_TRACE("profile " + std::to_string(profile.number));
    Selection selection;
    EXPECT_EQ(selection.Select(profile.number), profile.number);
    ExpectCodes(selection.codes, profile);
    EXPECT_BYTES(selection.channel.bytes(), SetupBytes(profile));
    EXPECT_EQ(selection.console.text(), "");
  }
}

// Entry 12 is also spelled out here, so this check does not rest on the table alone.
TEST(SelectPrinter, ProfileFourPutsTheEscapeBeforeItsTitleCode) {
  Selection selection;
  EXPECT_EQ(selection.Select(4), 4);
  ExpectCodes(selection.codes, kExpected[3]);
  EXPECT_BYTES(selection.codes[Code::kTitleOn].view(), Hex("1B 61 01"));
  EXPECT_BYTES(selection.channel.bytes(), SetupBytes(kExpected[3]));
}

TEST(SelectPrinter, ZeroPrintsNothing) {
  Selection selection;
  EXPECT_EQ(selection.Select(0), 0);
  EXPECT_EQ(selection.console.text(), "NO PRINTING WILL BE DONE\n");
  ExpectNoCodes(selection.codes);
  EXPECT_EQ(selection.channel.bytes(), "");
}

constexpr const char* kInvalid = "invalid choice,reenter printer choice\n";

struct ReentryCase {
  int passed;
  const char* typed;
  int returned;
  std::string console;
  int profile;  // 0: no profile, nothing sent
};

// The row with three refusals runs so: 6 is refused, 10 is refused, -32767 loses its sign and is
// refused as 32767, then "5xyz" is taken as 5. An answer that is no number in range gets the
// reader's own message, and the invalid-choice line is not repeated for it.
TEST(SelectPrinter, InvalidChoiceIsAskedAgainWithoutTheSignOfTheAnswer) {
  const std::string invalid = kInvalid;
  const ReentryCase cases[] = {
      {6, "3\n", 3, invalid, 3},
      {6, "2\n", 2, invalid, 2},
      {6, "-3\n", 3, invalid, 3},
      {12, "0\n", 0, invalid + "NO PRINTING WILL BE DONE\n", 0},
      {10, "0\n", 0, invalid + "NO PRINTING WILL BE DONE\n", 0},
      {6, "6\n1\n", 1, invalid + invalid, 1},
      {6, " 10 \n  -32767\n5xyz\n", 5, invalid + invalid + invalid, 5},
      {32768, "5\n", 5, invalid, 5},  // a command-line -32768
      // -32768 has no absolute value: refused like a number out of range.
      {6, "-32768\n4\n", 4, invalid + "Not a whole number, reenter\n", 4},
      {6, "abc\n1\n", 1, invalid + "Not a whole number, reenter\n", 1},
      {32767, "-1\n", 1, invalid, 1},
  };
  for (const ReentryCase& test_case : cases) {
    SCOPED_TRACE(std::to_string(test_case.passed) + " then " + test_case.typed);
    Selection selection(test_case.typed);
    EXPECT_EQ(selection.Select(test_case.passed), test_case.returned);
    EXPECT_EQ(selection.console.text(), test_case.console);
    if (test_case.profile == 0) {
      ExpectNoCodes(selection.codes);
      EXPECT_EQ(selection.channel.bytes(), "");
    } else {
      // An exact match of the channel also shows that the refused choices sent nothing before the
      // accepted one.
      ExpectCodes(selection.codes, kExpected[test_case.profile - 1]);
      EXPECT_BYTES(selection.channel.bytes(), SetupBytes(kExpected[test_case.profile - 1]));
    }
  }
}

// The error must leave the selection loop; otherwise the question would be repeated without end.
TEST(SelectPrinter, InputEndingAtTheReentryQuestionIsAnError) {
  Selection selection("");
  EXPECT_THROW(selection.Select(6), IoError);
}

// A command file whose codes are easy to recognise: entry k is "Ck", the set-up
// strings "INIT" and "TAB".
std::string NumberedCommandFile() {
  std::string text;
  for (int k = 1; k <= 13; ++k) text.append("C").append(std::to_string(k)).append("\r\n");
  // "#27" stands for the byte with decimal value 27, which is 1B in hex, so the channel must
  // receive "INIT" followed by that byte.
  return text + "INIT#27\r\nTAB\r\n";
}

TEST(SelectPrinter, CommandFileChoicesReadTheirFileAndSendItsSetupStrings) {
  for (const int choice : {7, 8, 9}) {
    SCOPED_TRACE(choice);
    Selection selection;
    // The choice is part of the file's name, and only that one file exists, so reading another
    // number's file could not succeed.
    selection.files.AddFile("/start/CMDprnt" + std::to_string(choice) + ".lst",
                            NumberedCommandFile());
    EXPECT_EQ(selection.Select(choice), choice);
    for (int k = 1; k <= 13; ++k) {
      EXPECT_EQ(selection.codes.Entry(k).view(), std::string("C").append(std::to_string(k)));
    }
    EXPECT_BYTES(selection.channel.bytes(), "INIT\x1B\r\nTAB\r\n");
    EXPECT_EQ(selection.console.text(), "Retrieving printer command file,<cr> to continue\n");
  }
}

// The typed -7 becomes 7 before the range check, so a re-entered number can lead to a command file
// too.
TEST(SelectPrinter, ReenteredCommandFileChoiceIsLoaded) {
  Selection selection("-7\n");
  selection.files.AddFile("/start/CMDprnt7.lst", NumberedCommandFile());
  EXPECT_EQ(selection.Select(6), 7);
  // kTitleOff is the thirteenth entry, so "C13" shows that the code lines were read through to the
  // last one.
  EXPECT_EQ(selection.codes[Code::kTitleOff].view(), "C13");
  EXPECT_EQ(selection.console.text(),
            std::string(kInvalid) + "Retrieving printer command file,<cr> to continue\n");
}

}  // namespace
}  // namespace listovane
