#include "text/printed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace listovane {
namespace {

// Insertions past the inline bytes move the text to storage of its own and keep every
// character: the text is always what a std::string given the same edits holds.
TEST(PrintedLine, InsertionsAreNeverCut) {
  PrintedLine line(std::string(120, 'a'));
  std::string expected(120, 'a');
  for (int round = 0; round < 100; ++round) {
    const int pos = 1 + (round * 37) % (line.length() + 1);
    line.Insert("<code>", pos);
    expected.insert(static_cast<size_t>(pos) - 1, "<code>");
    ASSERT_EQ(line.view(), expected) << round;
  }
  EXPECT_EQ(line.length(), 720);
  // Positions past any byte range keep working.
  EXPECT_EQ(line.FindFrom("a", 700), static_cast<int>(expected.find('a', 699)) + 1);
  line.set(700, 'Z');
  EXPECT_EQ(line.at(700), 'Z');
  line.Delete(1, 600);
  expected.erase(0, 600);
  expected[99] = 'Z';
  EXPECT_EQ(line.view(), expected);
  line.Truncate(10);
  EXPECT_EQ(line.view(), expected.substr(0, 10));
}

TEST(PrintedLine, CopiesAndMovesKeepTheirOwnText) {
  const std::string long_text(1000, 'q');
  for (const std::string& text : {std::string("short"), long_text}) {
    PrintedLine original(text);
    PrintedLine copy = original;
    copy.Insert("x", 1);
    EXPECT_EQ(original.view(), text);
    EXPECT_EQ(copy.view(), "x" + text);
    PrintedLine moved = std::move(copy);
    EXPECT_EQ(moved.view(), "x" + text);
    copy = moved;  // a moved-from line can be assigned again
    EXPECT_EQ(copy.view(), "x" + text);
    moved = PrintedLine("y");
    EXPECT_EQ(moved.view(), "y");
    // A line that grew keeps its storage: the next long line fits it without a move.
    PrintedLine reused(long_text);
    reused.Assign("plain line");
    reused.Append(long_text);
    EXPECT_EQ(reused.view(), "plain line" + long_text);
  }
}

// A line as read takes at most a source line's characters; only insertions lengthen it.
TEST(PrintedLine, ALineAsReadKeepsTheSourceLineLimit) {
  const std::string read(200, 'r');
  PrintedLine line;
  line.AssignPadded(read);
  EXPECT_EQ(line.length(), 120);
  line.Insert("!", 121);
  EXPECT_EQ(line.view(), std::string(120, 'r') + "!");
}

}  // namespace
}  // namespace listovane
