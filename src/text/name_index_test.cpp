#include "text/name_index.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane {
namespace {

using namespace std::string_literals;

// The runs as a byte-by-byte walk finds them: first position and length.
std::vector<std::pair<int, int>> RunsOneByOne(std::string_view text) {
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < static_cast<int>(text.size());) {
    if (!IsRunByte(text[static_cast<size_t>(i)])) {
      ++i;
      continue;
    }
    int end = i;
    while (end < static_cast<int>(text.size()) && IsRunByte(text[static_cast<size_t>(end)])) ++end;
    runs.emplace_back(i, end - i);
    i = end;
  }
  return runs;
}

// True when `name` stands as a whole word at any of its occurrences in `line`.
bool StandsAsWholeWord(std::string_view name, std::string_view line) {
  for (size_t at = line.find(name); !name.empty() && at != std::string_view::npos;
       at = line.find(name, at + 1)) {
    if (IsWholeWord(static_cast<int>(at) + 1, static_cast<int>(name.size()), line, kLeadDelimiters,
                    kTrailDelimiters)) {
      return true;
    }
  }
  return false;
}

TEST(WordRuns, WordBytesAreTheLettersDigitsAndUnderscoreWithNoDelimiter) {
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const bool identifier =
        (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
    // The bytes the test takes along besides.
    const bool taken_along = (b >= 0x10 && b <= 0x19) || b == 0x7F;
    EXPECT_EQ(IsRunByte(byte), identifier || taken_along) << b;
    if (IsRunByte(byte)) {
      EXPECT_FALSE(kLeadDelimiters[static_cast<size_t>(b)]) << b;
      EXPECT_FALSE(kTrailDelimiters[static_cast<size_t>(b)]) << b;
    }
  }
  EXPECT_TRUE(IsRunWord("Balance_1"));
  EXPECT_FALSE(IsRunWord(""));
  EXPECT_FALSE(IsRunWord("a.b"));
  EXPECT_FALSE(IsRunWord("caf\xc3\xa9"));
}

// The 16-bytes-at-a-time test against the walk, over every byte value, for every line
// length up to 120 and bytes past the end that would extend a run.
TEST(WordRuns, FindsTheRunsOfTheWalkWithTheirLengths) {
  std::mt19937 random(4711);
  const std::string letters = "aZ_09q\x10\x19\x7f";
  for (int trial = 0; trial < 20000; ++trial) {
    const int length = trial % 121;
    SourceLine line(std::string(120, 'x'));  // stale word bytes past the end
    std::string text;
    for (int i = 0; i < length; ++i) {
      const unsigned pick = random() % 4;
      text += pick == 0 ? static_cast<char>(random() % 256) : letters[random() % letters.size()];
      if (pick == 1) text.back() = ' ';
    }
    line = text;  // the stale bytes stay behind the text
    const WordRuns runs(line.padded_data(), line.length());
    const auto expected = RunsOneByOne(text);
    for (const int min_length : {1, 2, 3, 4, 7, 8, 9, 60}) {
      std::vector<std::pair<int, int>> found;
      runs.ForEachStart(min_length, [&](unsigned first) {
        found.emplace_back(static_cast<int>(first), runs.Length(first));
      });
      // Every run at least as long as asked for is visited, and only runs.
      size_t matched = 0;
      for (const auto& run : expected) {
        if (matched < found.size() && found[matched] == run) {
          ++matched;
        } else {
          ASSERT_LT(run.second, min_length) << text << " run at " << run.first;
        }
      }
      ASSERT_EQ(matched, found.size()) << text;
    }
  }
}

TEST(WordRuns, ARunAcrossTheMiddleOfALongLine) {
  const SourceLine line(std::string(60, ' ') + std::string(10, 'a') + std::string(40, ' ') +
                        std::string(10, 'b'));
  const WordRuns runs(line.padded_data(), line.length());
  std::vector<std::pair<int, int>> found;
  runs.ForEachStart(
      8, [&](unsigned first) { found.emplace_back(static_cast<int>(first), runs.Length(first)); });
  EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{60, 10}, {110, 10}}));
  const SourceLine full(std::string(120, 'z'));
  const WordRuns whole(full.padded_data(), full.length());
  EXPECT_EQ(whole.Length(0), 120);
  EXPECT_EQ(whole.Length(64), 56);
}

// Random tables and lines: tables of up to three names (looked for name by name, unless
// the runs are given) and of more (looked up by the runs), names of one letter, names
// that begin others, names with delimiters, quotes, tabs or high bytes, names of 60
// characters, lines of up to 120 characters.
TEST(NameIndex, EveryNameThatStandsAsAWholeWordIsACandidate) {
  std::mt19937 random(1989);
  const std::string bytes = "aAbB1_ .(;:)[{'\t\x81\xc1\0"s;
  auto text = [&](size_t max_length) {
    std::string generated;
    const size_t length = random() % (max_length + 1);
    for (size_t i = 0; i < length; ++i) generated += bytes[random() % bytes.size()];
    return generated;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    NameTable table{};
    const int names = 1 + static_cast<int>(random() % kTableSlots);
    for (int i = 0; i < names; ++i) {
      Name60& name = table[random() % kTableSlots];
      name = trial % 50 == 0 ? std::string(60, 'a') : text(trial % 3 == 0 ? 6 : 3);
    }
    // Names cut from the line itself: most of them stand in it.
    const std::string source = trial % 7 == 0 ? text(120) : text(50);
    if (!source.empty() && trial % 2 == 0) {
      const size_t at = random() % source.size();
      table[random() % kTableSlots] = source.substr(at, 1 + random() % 8);
    }
    const NameIndex index(table);
    const SourceLine line(source);
    const NameIndex::Slots candidates = index.Candidates(line.padded_data(), line.length());
    const NameIndex::Slots by_runs =
        index.Candidates(line.padded_data(), WordRuns(line.padded_data(), line.length()));
    for (int i = 0; i < kTableSlots; ++i) {
      const Name60& name = table[static_cast<size_t>(i)];
      if (StandsAsWholeWord(name.view(), line.view())) {
        ASSERT_TRUE((candidates >> i) & 1) << "\"" << name.str() << "\" in \"" << source << "\"";
        ASSERT_TRUE((by_runs >> i) & 1) << "\"" << name.str() << "\" in \"" << source << "\"";
      }
      if (name.empty()) {
        ASSERT_FALSE((candidates >> i) & 1);
        ASSERT_FALSE((by_runs >> i) & 1);
      }
    }
  }
}

// One walk for two indexes gives each what its own walk gives, bit for bit: random
// pairs of tables (one full table of 20, names of one letter, with digits and "_",
// names that begin others, names of other bytes, empty tables) and lines of every length
// up to 120 and a few longer ones that the line cuts, with the names placed across the
// 16-byte and 64-byte edges, stale word bytes past the end, tabs and high bytes.
TEST(NameIndex, OneWalkForTwoIndexesGivesWhatEachGivesAlone) {
  std::mt19937 random(8086);
  const std::string bytes = "aAbB_09z 	.;(é"s;
  auto text = [&](size_t length) {
    std::string generated;
    for (size_t i = 0; i < length; ++i) generated += bytes[random() % bytes.size()];
    return generated;
  };
  auto word = [&](size_t max_length) {
    std::string generated;
    const size_t length = 1 + random() % max_length;
    for (size_t i = 0; i < length; ++i) generated += "aAbB_09z"[random() % 8];
    return generated;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    std::array<NameTable, 2> tables{};
    for (NameTable& table : tables) {
      const int names = static_cast<int>(random() % (kTableSlots + 1));
      for (int i = 0; i < names; ++i) {
        table[static_cast<size_t>(trial % 4 == 0 ? i : random() % kTableSlots)] =
            random() % 9 == 0 ? text(1 + random() % 3) : word(trial % 3 == 0 ? 2 : 12);
      }
    }
    const size_t length = trial < 2 * 126 ? static_cast<size_t>(trial / 2) : random() % 126;
    std::string source = text(length);
    // Names of either table written into the line, some at the edges of the chunks.
    for (int k = static_cast<int>(random() % 4); k > 0 && !source.empty(); --k) {
      const Name60& name = tables[random() % 2][random() % kTableSlots];
      static constexpr size_t kEdges[] = {0, 14, 15, 16, 17, 31, 32, 60, 63, 64, 65, 112, 118};
      const size_t at =
          random() % 2 == 0 ? kEdges[random() % std::size(kEdges)] : random() % source.size();
      if (at < source.size()) source.replace(at, name.view().size(), name.view());
    }
    SourceLine line(std::string(120, 'q'));  // stale word bytes past the end
    line = source;
    const NameIndex first(tables[0]);
    const NameIndex second(tables[1]);
    const WordRuns runs(line.padded_data(), line.length());
    const NameIndex::Both both = NameIndex::Candidates(first, second, line.padded_data(), runs);
    ASSERT_EQ(both.first, first.Candidates(line.padded_data(), runs)) << source;
    ASSERT_EQ(both.second, second.Candidates(line.padded_data(), runs)) << source;
    // The runs found only where some name fits give what the runs found always give.
    ASSERT_EQ(second.CandidatesByRuns(line.padded_data(), line.length()), both.second) << source;
    const NameIndex::Both by_runs =
        NameIndex::CandidatesByRuns(first, second, line.padded_data(), line.length());
    ASSERT_EQ(by_runs.first, both.first) << source;
    ASSERT_EQ(by_runs.second, both.second) << source;
    const NameIndex::Both swapped = NameIndex::Candidates(second, first, line.padded_data(), runs);
    ASSERT_EQ(swapped.first, both.second) << source;
    ASSERT_EQ(swapped.second, both.first) << source;
    for (int i = 0; i < kTableSlots; ++i) {
      if (StandsAsWholeWord(tables[1][static_cast<size_t>(i)].view(), line.view())) {
        ASSERT_TRUE((both.second >> i) & 1)
            << tables[1][static_cast<size_t>(i)].str() << " in " << source;
      }
    }
  }
}

TEST(NameIndex, LeavesOutNamesThatStandNowhere) {
  NameTable few{};
  few[0] = "Balance1";
  few[1] = "x";
  few[2] = "TotalDebit";
  NameTable many = few;
  many[3] = "Credit";
  many[4] = "i";
  for (const NameTable& table : {few, many}) {
    const NameIndex index(table);
    auto candidates = [&](std::string_view text) {
      const SourceLine line(text);
      return index.Candidates(line.padded_data(), line.length()) & 7u;
    };
    EXPECT_EQ(candidates("  Bal := Balance1(a);"), 1u);
    EXPECT_EQ(candidates("  Balance := 0;"), 0u);
    EXPECT_EQ(candidates("  x := 0; TotalDebit := x;"), 6u);
    EXPECT_EQ(candidates(""), 0u);
  }
  const NameIndex index(many);
  auto candidates = [&](std::string_view text) {
    const SourceLine line(text);
    return index.Candidates(line.padded_data(), line.length());
  };
  // Inside longer words, the names stand nowhere.
  EXPECT_EQ(candidates("  Balance12 := xi + iCredit + TotalDebits;"), 0u);
  EXPECT_EQ(candidates("  a[i] := Credit;"), 8u | 16u);
}

// A name that begins with word bytes and goes on with other bytes is looked up by its
// word part, which must stand as a whole run; one that begins with another byte is
// looked for in every line.
TEST(NameIndex, ANameWithOtherBytesIsLookedUpByTheWordItBeginsWith) {
  NameTable table{};
  for (int i = 0; i < 4; ++i)
    table[static_cast<size_t>(i)] = std::string("n").append(std::to_string(i));
  table[4] = "AnsiWrite ";
  table[5] = "p^";
  table[6] = "^q";
  const NameIndex index(table);
  const NameIndex::Slots ansi = 1u << 4;
  const NameIndex::Slots pointer = 1u << 5;
  const NameIndex::Slots always = 1u << 6;
  struct Case {
    const char* line;
    NameIndex::Slots candidates;
  };
  const Case cases[] = {
      {"nothing here", always},
      {"  AnsiWrite ('x');", ansi | always},
      {"  AnsiWrite('x');", ansi | always},  // the search rejects it: no blank follows
      {"  AnsiWriteLn ('x');", always},      // the word part is no whole run
      {"  xAnsiWrite ('x');", always},
      {"  p^ := nil; n2 := 0;", pointer | always | (1u << 2)},
      {"  pp^ := nil;", always},
  };
  for (const Case& test_case : cases) {
    const SourceLine line(test_case.line);
    EXPECT_EQ(index.Candidates(line.padded_data(), line.length()), test_case.candidates)
        << test_case.line;
  }
}

// Building again replaces what each slot held.
TEST(NameIndex, BuildingAgainForgetsTheOldNames) {
  NameTable table{};
  for (int i = 0; i < kTableSlots; ++i) {
    table[static_cast<size_t>(i)] = std::string(1, static_cast<char>('a' + i)) + "0";
  }
  NameIndex index(table);
  const SourceLine line("d0 := r0 + z");
  EXPECT_EQ(index.Candidates(line.padded_data(), line.length()), (1u << 3) | (1u << 17));
  table = NameTable{};
  table[0] = "z";
  for (int i = 1; i < 6; ++i)
    table[static_cast<size_t>(i)] = std::string("w").append(std::to_string(i));
  index.Build(table);
  EXPECT_EQ(index.Candidates(line.padded_data(), line.length()), 1u);
  table = NameTable{};
  table[1] = "r0";
  index.Build(table);
  EXPECT_EQ(index.Candidates(line.padded_data(), line.length()), 2u);
}

TEST(NameIndex, FirstSlots) {
  EXPECT_EQ(NameIndex::FirstSlots(0), 0u);
  EXPECT_EQ(NameIndex::FirstSlots(-1), 0u);
  EXPECT_EQ(NameIndex::FirstSlots(3), 7u);
  EXPECT_EQ(NameIndex::FirstSlots(kTableSlots), (1u << kTableSlots) - 1);
}

}  // namespace
}  // namespace listovane
