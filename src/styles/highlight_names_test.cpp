#include "styles/highlight_names.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "bytes_view.h"
#include "reference/highlight_names_by_rounds.h"
#include "text/name_index.h"
#include "text/random_text_testing.h"
#include "text/word_runs.h"

namespace listovane {
namespace {

using namespace std::string_literals;

// The highlighting of a whole table in a line, as the global and local stages do it: the
// candidates from the line's word runs, or every named slot for a line longer than the
// runs take.
void HighlightNames(PrintedLine& current_line, const NameTable& table, int count,
                    std::string_view on, std::string_view off) {
  const NameIndex index(table);
  const NameHighlighter highlighter(on, off);
  if (current_line.length() > WordRuns::kLimit) {
    highlighter.Highlight(current_line, table, count, index,
                          index.Candidates(current_line.padded_data(), current_line.length()));
    return;
  }
  highlighter.Highlight(current_line, table, count, index,
                        WordRuns(current_line.padded_data(), current_line.length()));
}

NameTable Table(std::initializer_list<std::string> names) {
  NameTable table{};
  int slot = 0;
  for (const std::string& name : names) table[slot++] = name;
  return table;
}

std::string Highlight(std::string_view line, std::initializer_list<std::string> names,
                      std::string_view on = "{G", std::string_view off = "G}") {
  PrintedLine current(line);
  HighlightNames(current, Table(names), static_cast<int>(names.size()), on, off);
  return current.str();
}

struct HighlightCase {
  const char* line;
  std::initializer_list<std::string> names;
  const char* expected;
};

TEST(HighlightNames, WrapsEveryWholeWordOccurrence) {
  const HighlightCase cases[] = {
      {"  Total := Total + Count; { running sum }",
       {"Total", "Count"},
       "  {GTotalG} := {GTotalG} + {GCountG}; { running sum }"},
      // Comments and literals are searched too, but a quote is no delimiter.
      {"x := 'a Total b'; { Total so far }",
       {"Total"},
       "x := 'a {GTotalG} b'; { {GTotalG} so far }"},
      {"s := 'Total'", {"Total"}, "s := 'Total'"},
      // The occurrence inside AB is blotted out and the search goes on.
      {"AB := A + AB", {"A"}, "AB := {GAG} + AB"},
      // Each name starts from a fresh copy: the A blotted inside AB is there again.
      {"AB := A", {"A", "AB"}, "{GABG} := {GAG}"},
      {"COUNT := Count", {"Count"}, "COUNT := {GCountG}"},
      {"p^.Next := q", {"p", "q", "Next"}, "{GpG}^.{GNextG} := {GqG}"},
      // A name right after "[" is no whole word; right before "[" it is.
      {"v[i] := w[v]", {"v", "i"}, "{GvG}[i] := w[v]"},
      {"x := y", {"z"}, "x := y"},
  };
  for (const auto& test_case : cases) {
    EXPECT_BYTES(Highlight(test_case.line, test_case.names), test_case.expected) << test_case.line;
  }
}

TEST(HighlightNames, OnlyTheSlotsUpToTheCountAreSearched) {
  PrintedLine current("A + B + C");
  HighlightNames(current, Table({"A", "B", "C"}), 2, "{G", "G}");
  EXPECT_BYTES(current.view(), "{GAG} + {GBG} + C");
  PrintedLine untouched("A");
  HighlightNames(untouched, Table({"A"}), 0, "{G", "G}");
  EXPECT_BYTES(untouched.view(), "A");
}

TEST(HighlightNames, CodesTakeTheLinePast120WithoutLosingAByte) {
  // Both A are wrapped: the second one, pushed past 120, stays with its codes.
  const std::string line = "A" + std::string(118, ' ') + "A";
  EXPECT_BYTES(Highlight(line, {"A"}), "{GAG}" + std::string(118, ' ') + "{GAG}");
  const std::string tail = std::string(118, ' ') + "AB";
  EXPECT_BYTES(Highlight(tail, {"AB"}), std::string(118, ' ') + "{GABG}");
}

void ExpectEveryWayAgrees(const std::string& line, const NameTable& table, int count,
                          const std::string& on, const std::string& off);

TEST(HighlightNames, ALineOfOccurrencesIsWorkedThroughToItsEnd) {
  // 116 occurrences inside a word are blotted out one by one before the whole word
  // is found in round 117.
  const std::string line = std::string(116, 'X') + " X";
  EXPECT_BYTES(Highlight(line, {"X"}, "[", "]"), std::string(116, 'X') + " [X]");
  // In a printed line past 120 characters a whole word after the 120th occurrence is
  // found in no round, in a line of at most 128 and in a longer one alike.
  for (const size_t before : {size_t{121}, size_t{140}}) {
    const std::string past = std::string(before, 'X') + " X";
    EXPECT_BYTES(Highlight(past, {"X"}, "[", "]"), past) << before;
    ExpectEveryWayAgrees(past, Table({"X"}), 1, "[", "]");
  }
}

TEST(HighlightNames, AnOpeningCodeThatHoldsTheNameEndsAfterTheRoundLimit) {
  // Every round wraps the "X" that the opening code itself brought in, so the line
  // grows by the pattern; the bound of 120 rounds ends the search instead of a hang.
  std::string pattern = "X";
  for (int round = 0; round < 120; ++round) pattern += " X]";
  EXPECT_BYTES(Highlight("X:=1", {"X"}, "X ", "]"), pattern + ":=1");
}

TEST(HighlightNames, ANameThatBeginsWithTheMarkerEndsAfterTheRoundLimit) {
  const std::string marked = "\0A"s;
  // Blotting does not change the occurrence, so it is found again and again; the
  // next name is still worked on.
  EXPECT_BYTES(Highlight("C\0A B"s, {marked, "B"}), "C\0A {GBG}"s);
  // A whole word is wrapped once; the copy found behind the opening code is no whole
  // word and stays as it is.
  EXPECT_BYTES(Highlight("\0A := 1"s, {marked}, "[", "]"), "[\0A] := 1"s);
  // With empty codes nothing changes, round after round.
  EXPECT_BYTES(Highlight("\0A := 1"s, {marked}, "", ""), "\0A := 1"s);
}

// Highlights `line` by the rounds, by the runs and by the bytes; the three must agree.
void ExpectEveryWayAgrees(const std::string& line, const NameTable& table, int count,
                          const std::string& on, const std::string& off) {
  PrintedLine rounds(line);
  PrintedLine fast(line);
  PrintedLine by_bytes(line);
  reference::HighlightNamesByRounds(rounds, table, count, on, off);
  HighlightNames(fast, table, count, on, off);
  reference::HighlightNamesByBytes(by_bytes, table, count, on, off);
  ASSERT_EQ(fast.view(), rounds.view())
      << "line \"" << line << "\" on \"" << on << "\" off \"" << off << "\"";
  ASSERT_EQ(by_bytes.view(), rounds.view())
      << "line \"" << line << "\" on \"" << on << "\" off \"" << off << "\"";
}

// The one-pass way and the narrowing by present bytes must give what the rounds give,
// byte for byte, for any line, table and codes: lines of names, delimiters, kMarkerChar
// and code bytes, tables of short names drawn from the same bytes (so that many are
// unsafe for one pass, some occur inside codes, some overlap), codes that hold names and
// delimiters, and lines up to 200 characters, as long as a printed line may be.
TEST(HighlightNames, EveryWayGivesTheResultOfTheRounds) {
  std::mt19937 random(20261222);
  const std::string alphabet = "aabxi ;.,(){[#\0G"s;
  auto text = [&](int max_length) { return RandomText(random, alphabet, max_length); };
  for (int trial = 0; trial < 20000; ++trial) {
    const std::string on = text(3);
    const std::string off = text(3);
    NameTable table{};
    const int count = 1 + static_cast<int>(random() % 8);
    for (int slot = 0; slot < count; ++slot) table[static_cast<size_t>(slot)] = text(3);
    const std::string line = trial % 8 == 0 ? text(200) : trial % 4 == 0 ? text(120) : text(40);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayAgrees(line, table, count, on, off));
  }
}

// The same for lines of code: names of letters, digits and "_" (one letter, prefixes of
// each other, up to 60 characters), full tables, codes that hold letters, digits and
// delimiters (so that a code makes new words next to a name it wraps), and lines that
// the codes take past 120 characters.
TEST(HighlightNames, EveryWayGivesTheResultOfTheRoundsInLinesOfCode) {
  std::mt19937 random(1200);
  const std::string word_bytes = "iijxX_1";
  const std::string other_bytes = " ;.,([:=+-^@{'\t\xe9";
  auto text = [&](int max_length, int words_in_8) {
    std::string generated;
    const int length = static_cast<int>(random() % static_cast<unsigned>(max_length + 1));
    for (int i = 0; i < length; ++i) {
      generated += static_cast<int>(random() % 8) < words_in_8
                       ? word_bytes[random() % word_bytes.size()]
                       : other_bytes[random() % other_bytes.size()];
    }
    return generated;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    const std::string on = trial % 3 == 0 ? std::string("\x1b").append(text(2, 4)) : text(3, 4);
    const std::string off = trial % 3 == 0 ? std::string("\x1b").append(text(2, 4)) : text(3, 4);
    NameTable table{};
    const int count = 1 + static_cast<int>(random() % kTableSlots);
    for (int slot = 0; slot < count; ++slot) {
      table[static_cast<size_t>(slot)] = trial % 61 == 0 ? std::string(60, 'i') : text(3, 8);
    }
    const std::string line = trial % 3 == 0 ? text(120, 5) : text(60, 5);
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayAgrees(line, table, count, on, off));
  }
}

}  // namespace
}  // namespace listovane
