/*
 * Runs the keyboard readers over byte strings through ScriptedKeyboard and compares both what they
 * return and what they leave unread. The unread rest matters as much as the value: a reader that
 * took too little or too much of a line would spoil the next answer. Refusals are checked through
 * the text a MemoryConsole collects, and input that runs out is tried for lines, paths, numbers
 * and keys.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/io_error.h"

namespace listovane {
namespace {

TEST(KeyboardLine, KeepsTheFirstCharactersAndDiscardsTheRestOfTheLine) {
  struct Case {
    const char* input;
    size_t keep;
    const char* line;
    const char* rest;
  };
  // In the third case the 12 bytes kept are followed by four that are read and thrown away, so the
  // rest still begins at "next".
  const Case cases[] = {
      {"CALC.PAS\nnext", 12, "CALC.PAS", "next"},
      {"CALC.PAS\r\nnext", 12, "CALC.PAS", "next"},  // CR before LF belongs to the line end
      {"ABCDEFGHIJKLMNOP\nnext", 12, "ABCDEFGHIJKL", "next"},
      {"a\rb\n", 12, "a\rb", ""},  // a CR inside the line is kept
      {"\nnext", 12, "", "next"},
      {"last", 12, "last", ""},  // end of input ends the line
      {"", 12, "", ""},
  };
  for (const auto& test_case : cases) {
    ScriptedKeyboard keyboard(test_case.input);
    EXPECT_EQ(ReadKeyboardLine(keyboard, test_case.keep), test_case.line) << test_case.input;
    EXPECT_EQ(keyboard.rest(), test_case.rest) << test_case.input;
  }
}

TEST(KeyboardLine, AnAnswerTellsAnEmptyLineFromTheEndOfInput) {
  // The first two answers are empty lines, the second once its CR is dropped; "last" needs no LF.
  // Only the fourth call finds no byte at all.
  ScriptedKeyboard keyboard("\n\r\nlast");
  EXPECT_EQ(ReadKeyboardAnswer(keyboard, std::string::npos), "");
  EXPECT_EQ(ReadKeyboardAnswer(keyboard, std::string::npos), "");
  EXPECT_EQ(ReadKeyboardAnswer(keyboard, std::string::npos), "last");
  EXPECT_EQ(ReadKeyboardAnswer(keyboard, std::string::npos), std::nullopt);
  // 5000 bytes are more than kLongestPathAnswer, a limit that ReadPathAnswer applies and
  // ReadKeyboardAnswer does not.
  const std::string whole(5000, 'p');
  ScriptedKeyboard long_line(whole + "\n");
  EXPECT_EQ(ReadKeyboardAnswer(long_line, std::string::npos), whole);
}

TEST(KeyboardPathAnswer, ALongAnswerKeepsItsStartAndCountsEveryByteToTheLineEnd) {
  const std::string longest(kLongestPathAnswer, 'p');
  const std::string longer(kLongestPathAnswer + 1, 'p');
  const std::string far_longer(100'000, 'q');
  struct Case {
    std::string input;
    std::string text;
    uint64_t length;
    std::string rest;
  };
  // The cases around the limit turn on where the CR falls. After 4095 bytes it is stored as the
  // 4096th and removed again; after 4096 it is only counted, then taken off the length. With two
  // CRs after 100000 bytes, one belongs to the answer and one to the line end, which makes 100001.
  const Case cases[] = {
      {"CALC.PAS\r\nnext", "CALC.PAS", 8, "next"},
      {"a\rb\r", "a\rb", 3, ""},  // a CR that ends the input ends the line as well
      {"\n", "", 0, ""},
      {longest + "\r\nnext", longest, kLongestPathAnswer, "next"},
      {longer + "\r\nnext", longer, kLongestPathAnswer + 1, "next"},
      {far_longer + "\nnext", far_longer.substr(0, kLongestPathAnswer + 1), 100'000, "next"},
      {far_longer + "\r\r\n", far_longer.substr(0, kLongestPathAnswer + 1), 100'001, ""},
      {far_longer, far_longer.substr(0, kLongestPathAnswer + 1), 100'000, ""},
  };
  for (const Case& test_case : cases) {
    ScriptedKeyboard keyboard(test_case.input);
    const auto answer = ReadPathAnswer(keyboard);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, test_case.text) << test_case.input.size();
    EXPECT_EQ(answer->length, test_case.length) << test_case.input.size();
    EXPECT_EQ(answer->too_long(), test_case.length > kLongestPathAnswer) << test_case.input.size();
    EXPECT_EQ(keyboard.rest(), test_case.rest) << test_case.input.size();
  }
  // No byte at all gives no answer, unlike the lone LF above, which gives an empty one of length
  // 0.
  ScriptedKeyboard ended("");
  EXPECT_EQ(ReadPathAnswer(ended), std::nullopt);
}

TEST(KeyboardNumber, SkipsBlanksReadsSignAndDigitsAndDiscardsTheRest) {
  struct Case {
    const char* input;
    long value;
    int refusals;
    const char* rest;
  };
  // A refusal discards its whole line, so in "- 5" the 5 is never taken for the next answer. In
  // "12abc" the digits count and the letters go with the rest of the line. The twenty nines are
  // refused once, as one answer, however many digits follow the point where the value stops
  // growing.
  const Case cases[] = {
      {"7\nx", 7, 0, "x"},
      {"  \t\n\r\n -12\nx", -12, 0, "x"},
      {"+3\n", 3, 0, ""},
      {"12abc\nx", 12, 0, "x"},
      {"abc\n5\n", 5, 1, ""},
      {"- 5\n6\n", 6, 1, ""},          // no digit right after the sign
      {"40000\n-40000\n9", 9, 2, ""},  // out of range
      {"99999999999999999999\n1\n", 1, 1, ""},
  };
  for (const auto& test_case : cases) {
    ScriptedKeyboard keyboard(test_case.input);
    MemoryConsole console;
    EXPECT_EQ(ReadWholeNumber(keyboard, console, -32767, 32767), test_case.value)
        << test_case.input;
    // The console must hold one message per refusal and nothing else, so a number accepted at once
    // leaves it empty.
    std::string refusals;
    for (int i = 0; i < test_case.refusals; ++i) refusals += "Not a whole number, reenter\n";
    EXPECT_EQ(console.text(), refusals) << test_case.input;
    EXPECT_EQ(keyboard.rest(), test_case.rest) << test_case.input;
  }
}

TEST(KeyboardNumber, EndOfInputWhileANumberIsAwaitedIsAnError) {
  // The first two inputs run out while blanks are skipped; "x" is refused first, and the end is
  // met when the number is asked for again.
  for (const char* input : {"", "  \n\n", "x\n"}) {
    ScriptedKeyboard keyboard(input);
    MemoryConsole console;
    EXPECT_THROW(ReadWholeNumber(keyboard, console, 0, 255), IoError) << input;
  }
}

TEST(KeyboardKey, IsTakenInUpperCaseAndEndOfInputIsEnter) {
  // "q" is raised, "N" is already a capital, and the third key finds the script used up.
  ScriptedKeyboard keyboard("qN");
  EXPECT_EQ(ReadUpperKey(keyboard), 'Q');
  EXPECT_EQ(ReadUpperKey(keyboard), 'N');
  EXPECT_EQ(ReadUpperKey(keyboard), kEnterKey);
}

}  // namespace
}  // namespace listovane
