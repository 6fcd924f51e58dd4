/*
 * Checks the whole-word test from three sides: which characters delimit, how the two ends of a
 * line count, and whether the sets passed in decide. One table of characters serves two tests: the
 * first tries each row before and after a word, the second shows that no character outside the
 * table is in either set. Together they pin both sets down exactly, so a change to a set needs a
 * matching change to the table.
 */
#include "text/whole_word.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

// `pos` is 1-based, as in IsWholeWord. The word itself is never passed, since only its place and
// length are judged.
bool Whole(int pos, int len, const std::string& line) {
  return IsWholeWord(pos, len, line, kLeadDelimiters, kTrailDelimiters);
}

// Which side of a word each character delimits.
struct DelimiterCase {
  char c;
  // Names the character in failure messages, where a tab, character 0 or a byte above 0x7F would
  // not be readable.
  const char* shown;
  bool before;  // delimits when it stands right before the word
  bool after;   // delimits when it stands right after it
};

constexpr DelimiterCase kDelimiterCases[] = {
    {' ', "blank", true, true},
    {'#', "#", true, true},
    {'(', "(", true, true},
    {')', ")", false, true},
    {'*', "*", true, true},
    {'+', "+", true, true},
    {',', ",", true, true},
    {'-', "-", true, true},
    {'.', ".", true, true},
    {'/', "/", true, true},
    {':', ":", true, true},
    {';', ";", true, true},
    {'<', "<", true, true},
    {'=', "=", true, true},
    {'>', ">", true, true},
    {'@', "@", true, true},
    {'[', "[", false, true},
    {'^', "^", true, true},
    {'{', "{", false, true},
    // Notable non-members.
    {'\t', "tab", false, false},
    {'\'', "apostrophe", false, false},
    {']', "]", false, false},
    {'}', "}", false, false},
    {'$', "$", false, false},
    {'_', "_", false, false},
    {'!', "!", false, false},
    {'&', "&", false, false},
    {'a', "a", false, false},
    {'Z', "Z", false, false},
    {'7', "7", false, false},
    {'\0', "character 0", false, false},
    {'\x80', "byte 80", false, false},
    {'\xC4', "byte C4", false, false},
    {'\xFF', "byte FF", false, false},
};

TEST(IsWholeWord, EachCharacterDelimitsTheSidesItBelongsTo) {
  for (const auto& delimiter : kDelimiterCases) {
    // "x" + c + "end" + " y": only the character before the word varies.
    const std::string before = std::string("x") + delimiter.c + "end y";
    // The word is at 3 to 5, so line[1], the varied character, is judged; the blank after the word
    // always delimits.
    EXPECT_EQ(Whole(3, 3, before), delimiter.before) << delimiter.shown << " before the word";
    // "x end" + c + "y": only the character after it varies.
    const std::string after = std::string("x end") + delimiter.c + "y";
    // Here last is 3 - 1 + 3 = 5, so line[5] is judged; the blank before the word always delimits.
    EXPECT_EQ(Whole(3, 3, after), delimiter.after) << delimiter.shown << " after the word";
  }
}

TEST(IsWholeWord, NoOtherCharacterBelongsToEitherSet) {
  int lead = 0;
  int trail = 0;
  for (const auto& delimiter : kDelimiterCases) {
    lead += delimiter.before ? 1 : 0;
    trail += delimiter.after ? 1 : 0;
  }
  // The totals depend on each delimiter having exactly one row: a row left out or entered twice
  // changes them.
  EXPECT_EQ(lead, 16);
  EXPECT_EQ(trail, 19);
  for (int code = 0; code < 256; ++code) {
    bool listed = false;
    for (const auto& delimiter : kDelimiterCases)
      listed |= static_cast<unsigned char>(delimiter.c) == code;
    // Listed characters are skipped because the test above has already judged them on both sides.
    if (listed) continue;
    EXPECT_FALSE(kLeadDelimiters[static_cast<size_t>(code)]) << "code " << code;
    EXPECT_FALSE(kTrailDelimiters[static_cast<size_t>(code)]) << "code " << code;
  }
}

struct PlaceCase {
  const char* what;
  int pos;
  int len;
  const char* line;
  bool expected;
};

TEST(IsWholeWord, TheStartAndTheEndOfTheLineDelimit) {
  // In "append" the word at 4 fails on line[2], a "p", although the line's end delimits it. In the
  // last case last is 3 - 1 + 10 = 12, past the 5 characters, which counts as the line's end.
  const PlaceCase cases[] = {
      {"word alone", 1, 3, "end", true},
      {"at the start, letter after", 1, 5, "beginning", false},
      {"at the start, blank after", 1, 5, "begin x", true},
      {"at the start, } after", 1, 3, "end}", false},
      {"at the end, letter before", 4, 3, "append", false},
      {"at the end, blank before", 3, 3, "x end", true},
      {"at the end after ^", 3, 3, "p^end", true},
      {"at the end after }", 3, 3, "x}end", false},
      {"end of line delimits whatever stands before the word", 2, 3, " end", true},
      {"underscore before", 2, 3, "_end;", false},
      {"underscore after", 1, 3, "end_;", false},
      {"end followed by a dot", 1, 3, "end.", true},
      {"enclosed in parentheses", 3, 1, "f(x)", true},
      {"after [ before ]", 3, 1, "a[i]", false},
      {"before [ after blank", 2, 1, " a[i]", true},
      {"inside quotes between blanks", 3, 2, "' hi '", true},
      {"directly inside quotes", 2, 2, "'hi'", false},
      {"only the neighbours count, not the word itself", 2, 3, " a}b ", true},
      {"a word longer than the rest of the line", 3, 10, "x end", true},
  };
  for (const auto& test_case : cases) {
    EXPECT_EQ(Whole(test_case.pos, test_case.len, test_case.line), test_case.expected)
        << test_case.what;
  }
}

TEST(IsWholeWord, UsesTheSetsItIsGiven) {
  // The sets are arguments: a caller's sets decide, not the constants.
  const CharSet underscore = MakeCharSet("_");
  // With the constant sets both results would be the opposite: "_" is in neither of them, and the
  // blank is in both.
  EXPECT_TRUE(IsWholeWord(2, 3, "_end_x", underscore, underscore));
  EXPECT_FALSE(IsWholeWord(2, 3, " end x", underscore, underscore));
}

}  // namespace
}  // namespace listovane
