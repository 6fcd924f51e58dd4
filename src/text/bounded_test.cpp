/*
 * Runs a fixed-capacity text through literal cases at the edges of its range: empty, full, and one
 * position past the end. Positions are 1-based and 0 means not found, so the expected numbers
 * count from one. Edits are checked by the whole text they leave, and the chunked copies are
 * checked against a plain Assign of the same bytes.
 */
#include "text/bounded.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace listovane {
namespace {

TEST(Bounded, StoringCutsToCapacity) {
  Bounded<5> text("abcdefg");
  EXPECT_EQ(text.view(), "abcde");
  Bounded<12> name = std::string(20, 'x');
  EXPECT_EQ(name.length(), 12);
}

TEST(Bounded, PositionsCountFromOneAndZeroIsNotFound) {
  const SourceLine line("begin end end");
  EXPECT_EQ(line.Find("end"), 7);
  EXPECT_EQ(line.FindFrom("end", 8), 11);
  EXPECT_EQ(line.Find("END"), 0);
  // An empty needle is reported as not found, rather than as a match at position 1.
  EXPECT_EQ(line.Find(""), 0);
  EXPECT_EQ(line.at(1), 'b');
  EXPECT_EQ(line.at(0), '\0');
  // The text has 13 characters, so 14 is the first position past the end.
  EXPECT_EQ(line.at(14), '\0');
}

TEST(Bounded, CopyBeyondTheEndIsEmpty) {
  const SourceLine line("abc");
  EXPECT_EQ(line.Sub(2, 10), "bc");
  EXPECT_EQ(line.Sub(4, 1), "");
  EXPECT_EQ(line.Sub(9, 1), "");
}

struct InsertCase {
  const char* line;
  const char* text;
  int pos;
  const char* expected;
};

TEST(Bounded, InsertKeepsTheFirstNCharacters) {
  const InsertCase cases[] = {
      {"abcd", "XY", 1, "XYabc"},    {"abcd", "XY", 3, "abXYc"},
      {"abcd", "XY", 5, "abcdX"},    {"abcd", "XY", 9, "abcdX"},   // past the end appends
      {"abc", "XY", 0, "XYabc"},     {"abcde", "XY", 4, "abcXY"},  // pushed-out tail lost
      {"abcde", "WXYZ", 3, "abWXY"}, {"abcde", "", 3, "abcde"},
  };
  for (const auto& test_case : cases) {
    Bounded<5> line(test_case.line);
    // The longest result, "abcde" plus "WXYZ", has 9 characters, so `wide` never cuts. Its first 5
    // characters are therefore what `line` must hold.
    Bounded<10> wide(test_case.line);
    line.Insert(test_case.text, test_case.pos);
    wide.Insert(test_case.text, test_case.pos);
    EXPECT_EQ(line.view(), std::string(wide.view()).substr(0, 5))
        << test_case.line << " " << test_case.pos;
    EXPECT_EQ(line.view(), std::string_view(test_case.expected))
        << test_case.line << " + " << test_case.text << " at " << test_case.pos;
  }
}

TEST(Bounded, DeleteOutsideTheTextDoesNothing) {
  SourceLine line("abcdef");
  line.Delete(0, 2);
  EXPECT_EQ(line.view(), "abcdef");
  line.Delete(7, 2);
  EXPECT_EQ(line.view(), "abcdef");
  // Two characters stand from position 5 on, so a count of 10 removes just "ef".
  line.Delete(5, 10);
  EXPECT_EQ(line.view(), "abcd");
  line.Delete(1, 2);
  EXPECT_EQ(line.view(), "cd");
}

TEST(Bounded, HoldsEveryByteValue) {
  // The explicit length keeps the NUL from ending the text after "a".
  SourceLine line(std::string_view("a\0b\xff", 4));
  EXPECT_EQ(line.length(), 4);
  EXPECT_EQ(line.Find(std::string_view("\0", 1)), 2);
  EXPECT_EQ(static_cast<unsigned char>(line.at(4)), 0xFF);
}

// The chunked copies hold the same text as Assign, whatever the lengths around the
// 16-byte chunks, the whole first copy and the capacity, and whatever the storage held.
TEST(Bounded, ChunkedCopiesHoldTheSameTextAsAssign) {
  std::string source(200, '\0');
  // 37 is odd, so the 200 bytes all differ and a chunk taken from a wrong offset shows up.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 37 + 11);
  for (const size_t length :
       {0, 1, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 65, 112, 113, 119, 120, 121, 128, 150}) {
    const std::string_view text(source.data() + 5, length);
    SourceLine expected;
    expected.Assign(text);
    // Starting from a full text exposes old characters if the copy leaves a wrong length.
    SourceLine padded(std::string(120, 'p'));
    padded.AssignPadded(text);
    EXPECT_EQ(padded.view(), expected.view()) << length;
    SourceLine copied(std::string(120, 'c'));
    copied.AssignText(padded);
    EXPECT_EQ(copied.view(), expected.view()) << length;
    Name60 name("stale");
    name.AssignText(Name60(text));
    EXPECT_EQ(name.view(), text.substr(0, 60)) << length;
  }
}

}  // namespace
}  // namespace listovane
