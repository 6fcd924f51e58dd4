/*
 * Checks the case and record stage in two ways. Tables of short lines give the exact bytes
 * expected for markers, variant heads and literals. Then tricky and random lines go through both
 * the stage and a reference version, and the block words handed on are compared with a fresh
 * search of the changed line. A last test compares the two ways of telling a word's case form.
 */
#include "styles/case_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "block_word_lines.h"
#include "bytes_view.h"
#include "reference/case_blocks_as_written.h"
#include "text/line_search.h"

namespace listovane {
namespace {

struct MarkCase {
  const char* name;
  std::string line;
  std::string expected;
};

// Works on a copy, since the stage changes the line in place, and compares bytes because an
// expected line may hold a zero byte.
void ExpectMarked(const MarkCase& test_case) {
  SourceLine line = test_case.line;
  MarkCaseBlocks(line);
  EXPECT_BYTES(line.view(), test_case.expected) << test_case.name;
}

// In "recordrecord" the first word fails, as "r" follows it, so the search restarts at 6. There
// the cut counts as the line's start and the line's end as a delimiter, so the second one is
// whole.
TEST(MarkCaseBlocks, MarksLinesThatOpenABlockWithoutBegin) {
  const MarkCase cases[] = {
      {"case statement head", "  case Key of", "  case Key of beGin"},
      {"capitalised", "  Case Key of", "  Case Key of beGin"},
      {"all capitals", "  CASE KEY OF", "  CASE KEY OF beGin"},
      {"record type", "  Point = record", "  Point = record beGin"},
      {"record after a colon", "  p: record", "  p: record beGin"},
      {"implementation", "implementation", "implementation beGin"},
      {"Implementation", "Implementation", "Implementation beGin"},
      {"IMPLEMENTATION", "IMPLEMENTATION", "IMPLEMENTATION beGin"},
      {"one marker for two keywords", "  case x of record", "  case x of record beGin"},
      {"a later keyword after a non-whole earlier one", "  UpCase record", "  UpCase record beGin"},
      {"the search goes on after a non-whole occurrence", "  Cases CASE", "  Cases CASE beGin"},
      {"a restarted search may start at the cut", "recordrecord", "recordrecord beGin"},
      {"lower case found first, then the capitalised", "recorded Record", "recorded Record beGin"},
      {"nothing to mark", "  x := 1;", "  x := 1;"},
      {"empty line", "", ""},
  };
  for (const auto& test_case : cases) ExpectMarked(test_case);
}

// A mixed form such as "rEcord" is among the caseless starts, but FirstFormStart passes over it.
TEST(MarkCaseBlocks, LeavesWordsThatAreNotWholeKeywords) {
  const MarkCase cases[] = {
      {"UpCase", "  c := UpCase(c);", "  c := UpCase(c);"},
      {"records", "  n := records;", "  n := records;"},
      // The lower-case occurrence is found first and the capitalised word is cut with it.
      {"Record then recorded", "  Record recorded", "  Record recorded"},
      {"mixed capitals", "  p: rEcord", "  p: rEcord"},
      {"tab before the keyword", "\tcase x of", "\tcase x of"},
  };
  for (const auto& test_case : cases) ExpectMarked(test_case);
}

// A variant head needs a blank on both sides of the word and a ":" anywhere in the line; the colon
// of a case label is enough, as in "case c of 'a': Go;". Such a line returns before its literals
// are blanked.
TEST(MarkCaseBlocks, VariantPartHeadIsLeftAsItIs) {
  const MarkCase cases[] = {
      {"variant head", "    case Tag: Byte of", "    case Tag: Byte of"},
      {"Case variant head", "    Case Tag : T of", "    Case Tag : T of"},
      {"CASE variant head", "    CASE B: BOOLEAN OF", "    CASE B: BOOLEAN OF"},
      {"first label on the head line, literals kept", "  case c of 'a': Go;",
       "  case c of 'a': Go;"},
      // Without a blank before it the variant test does not see the word.
      {"case in column 1", "case Tag: Byte of", "case Tag: Byte of beGin"},
      // A blank after the word is needed too.
      {"case at the end of the line", "  x: case", "  x: case beGin"},
  };
  for (const auto& test_case : cases) ExpectMarked(test_case);
}

// The zero byte left by an unclosed quote is no lead delimiter, so "case" right after it gets no
// marker. The expected strings holding that byte are given their length, as they would otherwise
// end at it.
TEST(MarkCaseBlocks, BlanksLiterals) {
  // 60 characters with the quotes: two are deleted and 58 become blanks, so the ";" moves left by
  // two.
  const std::string sixty = "'" + std::string(58, 'a') + "'";
  const std::string fifty_eight = "'" + std::string(56, 'a') + "'";
  const MarkCase cases[] = {
      {"keyword inside a literal", "  s := 'case of';", "  s :=          ;"},
      {"empty literal", "  s := '';", "  s :=   ;"},
      {"doubled quote makes two literals", "  s := 'it''s';", "  s :=        ;"},
      {"58 characters keep their length", "x := " + fifty_eight + ";",
       "x := " + std::string(58, ' ') + ";"},
      {"60 characters become 58 blanks", "x := " + sixty + ";",
       "x := " + std::string(58, ' ') + ";"},
      {"closing at the last character drops it", "  s := 'case'", "  s := "},
      {"a later literal closing at the end", "  s := 'abc' + 'de'", "  s :=       + "},
      {"keyword before a dropped literal", "case x of 'y'", "case x of  beGin"},
      {"unclosed quote", "  s := 'abc", std::string("  s := \0abc", 11)},
      {"unclosed quote before a keyword", "x 'case", std::string("x \0case", 7)},
      {"unclosed quote as the last character", "x '", std::string("x \0", 3)},
      {"record after a literal", "  r = record 'x'; y", "  r = record    ; y beGin"},
  };
  for (const auto& test_case : cases) ExpectMarked(test_case);
}

TEST(MarkCaseBlocks, MarkerIsCutAt120Characters) {
  const std::string head = "  T = record";
  // The head has 12 characters, so 12 + 102 + 6 = 120 and the marker just fits.
  ExpectMarked(
      {"114 characters", head + std::string(102, ' '), head + std::string(102, ' ') + " beGin"});
  // One blank more leaves room for five of the marker's six characters.
  ExpectMarked(
      {"115 characters", head + std::string(103, ' '), head + std::string(103, ' ') + " beGi"});
}

// The stage against the stage as first written, which searches the whole line for each
// form of each keyword; and the block words it hands on against a search of the line as
// it leaves the stage.
void ExpectAsFirstWritten(std::string_view text) {
  SourceLine line = testing::WithStaleTail(text);
  // Copied before the stage runs, so both versions start from the same line.
  SourceLine expected = line;
  reference::MarkCaseBlocks(expected);
  const BlockWords words = MarkCaseBlocks(line);
  ASSERT_EQ(line.str(), expected.str()) << "\"" << text << "\"";
  for (size_t word = 0; word < BlockWords::kWordCount; ++word) {
    // Searched in the line as changed: starts left unmoved after a literal shrank, or a "beGin"
    // not added, would differ here.
    const Positions expected_starts =
        FindCaseless(BlockWords::kWords[word], line.padded_data(), line.view().size());
    const Positions& starts = words.starts(static_cast<BlockWords::Word>(word));
    ASSERT_TRUE(starts == expected_starts)
        << BlockWords::kWords[word] << " at " << testing::Shown(starts) << "instead of "
        << testing::Shown(expected_starts) << "in \"" << line.str() << "\"";
    // With the same word as first and last, empty() tests that word's single bit, which must agree
    // with its list of starts.
    ASSERT_EQ(words.empty(static_cast<BlockWords::Word>(word), static_cast<BlockWords::Word>(word)),
              expected_starts.empty())
        << BlockWords::kWords[word] << " in \"" << line.str() << "\"";
  }
  // Checked one way only, since the flag may stay true for a line without quotes.
  if (line.Contains("'")) {
    ASSERT_TRUE(words.may_hold_quote()) << line.str();
  }
}

TEST(MarkCaseBlocks, AgreesWithTheStageAsFirstWrittenOnTrickyLines) {
  for (const std::string_view text : testing::kTrickyBlockLines) ExpectAsFirstWritten(text);
  // Each keyword where the marker just fits, just does not, and at the line's end.
  for (const std::string_view keyword : {"case", "Implementation", "RECORD"}) {
    // The marker fits whole after "case" up to an indent of 110 (110 + 4 + 6 = 120), after
    // "RECORD" up to 108 and after "Implementation" only at 100.
    for (size_t indent = 100; indent <= 120; ++indent) {
      ExpectAsFirstWritten(std::string(indent, ' ') + std::string(keyword));
      ExpectAsFirstWritten(std::string(indent, 'x') + " " + std::string(keyword) + " end");
    }
  }
}

TEST(MarkCaseBlocks, AgreesWithTheStageAsFirstWrittenOnRandomLines) {
  // The fixed seed gives the same lines at each run, so a failure can be repeated.
  std::mt19937 random(41);
  for (int trial = 0; trial < 40000; ++trial) {
    ExpectAsFirstWritten(testing::RandomBlockLine(random));
    // A failed ASSERT leaves only the helper, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

// Every mix of small and capital letters of every block word, at the start of a line
// and where the line's end cuts the bytes compared at once, with words after the end:
// the form told from one comparison is the form told letter by letter.
TEST(BlockWords, FormOfEveryMixOfLettersIsTheFormCaseFormOfTells) {
  for (size_t word = 0; word < BlockWords::kWordCount; ++word) {
    const std::string_view small = BlockWords::kWords[word];
    // Bit i set makes letter i a capital: 0 is the word as written, 1 the capitalised form, all
    // bits set the word in capitals.
    for (unsigned capitals = 0; capitals < (1u << small.size()); ++capitals) {
      std::string form(small);
      for (size_t i = 0; i < form.size(); ++i) {
        if ((capitals >> i & 1) != 0) form[i] = static_cast<char>(form[i] - 32);
      }
      for (const size_t indent : {size_t{0}, size_t{1}, SourceLine::kCapacity - small.size()}) {
        // The letters after the word stay out of the line once it is truncated, but FormOf may
        // still read them among its 16 bytes and must mask them out. At the largest indent the
        // word ends exactly at the line's capacity.
        SourceLine line(std::string(indent, ' ') + form + "BEGINend");
        line.Truncate(static_cast<int>(indent + form.size()));
        const char* const at = line.padded_data() + indent;
        ASSERT_EQ(BlockWords::FormOf(static_cast<BlockWords::Word>(word), at),
                  CaseFormOf(small, at))
            << form << " after " << indent;
      }
    }
  }
}

}  // namespace
}  // namespace listovane
