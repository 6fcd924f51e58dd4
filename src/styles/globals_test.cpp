#include "styles/globals.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_view.h"
#include "reference/highlight_names_by_rounds.h"
#include "styles/var_sections_testing.h"

namespace listovane {
namespace {

PrinterCodes TestCodes() {
  PrinterCodes codes;
  codes[Code::kGlobalVarOn] = "{G";
  codes[Code::kGlobalVarOff] = "G}";
  codes[Code::kLocalVarOn] = "{L";
  codes[Code::kLocalVarOff] = "L}";
  return codes;
}

// A tracker fed one line at a time. The fields say where it starts (set them before the
// first line) and, after each line, where it stands.
struct Globals {
  bool in_global_vars = false;
  uint8_t global_var_count = 0;
  NameTable global_var_table{};
  PrinterCodes codes = TestCodes();
  std::optional<GlobalTracker> tracker;

  // Runs the scan on a line without comments unless `stripped` is given; returns the
  // printed line.
  std::string Scan(const std::string& current, const char* stripped = nullptr) {
    PrintedLine line(current);
    Tracker().Scan(SourceLine(stripped ? stripped : current.c_str()), line);
    Sync();
    return line.str();
  }
  std::string Highlight(const std::string& current) {
    PrintedLine line(current);
    Tracker().Highlight(line);
    return line.str();
  }
  // The names in slots 1 to `count`.
  std::vector<std::string> Names(int count) const {
    std::vector<std::string> names;
    for (int slot = 1; slot <= count; ++slot) names.push_back(global_var_table[slot - 1].str());
    return names;
  }

 private:
  GlobalTracker& Tracker() {
    if (!tracker) {
      tracker.emplace(codes, GlobalVars{in_global_vars, global_var_count, global_var_table});
    }
    return *tracker;
  }
  void Sync() {
    in_global_vars = tracker->vars().in_global_vars;
    global_var_count = tracker->vars().global_var_count;
    global_var_table = tracker->vars().global_var_table;
  }
};

using Names = std::vector<std::string>;

struct OpeningCase {
  const char* current;
  const char* stripped;
  bool opens;
};

TEST(GlobalTracker, OnlyALoneVarOpensASection) {
  const OpeningCase cases[] = {
      {"VAR", "VAR", true},
      {"  VAR  ", "  VAR  ", true},
      {"VAR{ globals }", "VAR", true},  // the comment-free text is exactly "VAR"
      {"VAR { globals }", "VAR ", false},
      {"VAR Count: integer;", "VAR Count: integer;", false},
      {"\tVAR", "\tVAR", false},  // a tab is no blank
      {"var", "var", false},
      {"Var", "Var", false},
  };
  for (const auto& test_case : cases) {
    Globals globals;
    const std::string printed = globals.Scan(test_case.current, test_case.stripped);
    EXPECT_EQ(globals.in_global_vars, test_case.opens) << test_case.current;
    EXPECT_EQ(globals.global_var_count, test_case.opens ? 1 : 0) << test_case.current;
    EXPECT_BYTES(printed, test_case.opens ? std::string("{G") + test_case.current
                                          : std::string(test_case.current));
  }
}

TEST(GlobalTracker, ANewSectionFillsTheSlotAfterTheLastName) {
  Globals globals;
  globals.global_var_table[0] = "Alpha";
  globals.global_var_table[1] = "Beta";
  globals.global_var_count = 2;  // closed, two names
  globals.Scan("VAR");
  EXPECT_EQ(globals.global_var_count, 3);
  // A second "VAR" inside the open section finds the fill slot empty and leaves it.
  EXPECT_BYTES(globals.Scan("VAR"), "{GVAR");
  EXPECT_EQ(globals.global_var_count, 3);
  EXPECT_TRUE(globals.in_global_vars);
}

struct ClosingCase {
  const char* line;
  bool closes;
};

TEST(GlobalTracker, ARoutineHeadOrABeginLineClosesTheSection) {
  const ClosingCase cases[] = {
      {"PROCEDURE Show;", true},
      {"FUNCTION Max(A, B: integer): integer;", true},
      {"begin", true},
      {"  Begin", true},
      {"BEGIN", true},
      {"  Beginning;", true},  // a plain search: "Begin" inside a longer word
      {"begin x := 1", false},
      {"begin f(a, b)", false},
      {"procedure Show;", false},
      {"Function Max;", false},
  };
  for (const auto& test_case : cases) {
    Globals globals;
    globals.in_global_vars = true;
    globals.global_var_table[0] = "Alpha";
    globals.global_var_count = 2;  // one name, the fill slot 2 empty
    const std::string printed = globals.Scan(test_case.line);
    EXPECT_EQ(globals.in_global_vars, !test_case.closes) << test_case.line;
    if (test_case.closes) {
      EXPECT_EQ(globals.global_var_count, 1) << test_case.line;
      EXPECT_BYTES(printed, std::string("G}") + test_case.line);
    } else {
      EXPECT_BYTES(printed, test_case.line);
    }
  }
}

TEST(GlobalTracker, AVarParameterInCapitalsClosesWhenNoSectionIsOpen) {
  Globals globals;
  globals.global_var_table[0] = "Alpha";
  globals.global_var_count = 1;  // closed earlier: slot 1 holds the last name
  EXPECT_BYTES(globals.Scan("PROCEDURE Swap(VAR A, B: integer);"),
               "G}PROCEDURE Swap(VAR A, B: integer);");
  EXPECT_EQ(globals.global_var_count, 1);
  EXPECT_FALSE(globals.in_global_vars);

  Globals none;
  EXPECT_BYTES(none.Scan("PROCEDURE Swap(VAR A: integer);"), "G}PROCEDURE Swap(VAR A: integer);");
  EXPECT_EQ(none.global_var_count, 0);
  // Without "VAR" on it, a head meets no open section and is left alone.
  EXPECT_BYTES(none.Scan("PROCEDURE Show;"), "PROCEDURE Show;");
}

TEST(GlobalTracker, LinesOutsideASectionAreNotCollected) {
  Globals globals;
  EXPECT_BYTES(globals.Scan("  Count: integer;"), "  Count: integer;");
  globals.Scan("VAR Count: integer;");
  EXPECT_EQ(globals.global_var_count, 0);
  EXPECT_TRUE(globals.global_var_table[0].empty());
}

struct SectionCase {
  const char* title;
  std::vector<std::string> lines;  // after the opening "VAR", then a "begin"
  Names names;
};

TEST(GlobalTracker, CollectsTheDeclaredNamesInOrder) {
  const SectionCase cases[] = {
      {"three names", {"  Alpha, Beta, Gamma: integer;"}, {"Alpha", "Beta", "Gamma"}},
      {"two lines", {"  Total: real;", "  Count: integer;"}, {"Total", "Count"}},
      {"list ends with a comma", {"  A, B,", "  C: integer;"}, {"A", "B", "C"}},
      {"list broken before the colon", {"  A, B", "  C: integer;"}, {"A", "C"}},
      {"colon on the next line", {"  A, B", "    : integer;"}, {"A"}},
      {"record fields", {"  Point: record", "    X, Y: integer;", "  end;"}, {"Point", "X", "Y"}},
      {"no declaration", {"  { nothing }"}, {}},
  };
  for (const auto& test_case : cases) {
    Globals globals;
    globals.Scan("VAR");
    for (const std::string& line : test_case.lines) {
      EXPECT_BYTES(globals.Scan(line), line)
          << test_case.title;  // declarations are printed as they are
    }
    EXPECT_TRUE(globals.in_global_vars) << test_case.title;
    const int fill = static_cast<int>(test_case.names.size()) + 1;
    EXPECT_EQ(globals.global_var_count, fill) << test_case.title;
    EXPECT_EQ(globals.Names(fill - 1), test_case.names) << test_case.title;
    EXPECT_TRUE(globals.global_var_table[fill - 1].empty()) << test_case.title;
    globals.Scan("begin");
    EXPECT_EQ(globals.global_var_count, fill - 1) << test_case.title;
    EXPECT_FALSE(globals.in_global_vars) << test_case.title;
  }
}

TEST(GlobalTracker, ARoutineTypeVariableClosesTheSectionUnrecorded) {
  Globals globals;
  globals.Scan("VAR");
  globals.Scan("  Count: integer;");
  EXPECT_BYTES(globals.Scan("  Handler: PROCEDURE(Code: integer);"),
               "G}  Handler: PROCEDURE(Code: integer);");
  EXPECT_FALSE(globals.in_global_vars);
  EXPECT_EQ(globals.global_var_count, 1);
  EXPECT_EQ(globals.Names(2), (Names{"Count", ""}));
}

TEST(GlobalTracker, ALaterSectionAddsToTheTable) {
  Globals globals;
  globals.Scan("VAR");
  globals.Scan("  A, B: integer;");
  globals.Scan("PROCEDURE P;");
  globals.Scan("VAR");
  EXPECT_EQ(globals.global_var_count, 3);
  globals.Scan("  C: char;");
  globals.Scan("begin");
  EXPECT_EQ(globals.global_var_count, 3);
  EXPECT_EQ(globals.Names(3), (Names{"A", "B", "C"}));
}

using testing::TwentyTwoNames;

TEST(GlobalTracker, AFullTableKeepsTheFirstTwentyNames) {
  Globals globals;
  globals.Scan("VAR");
  globals.Scan(TwentyTwoNames());
  EXPECT_EQ(globals.global_var_count, 21);
  EXPECT_EQ(globals.global_var_table[19].view(), "T");
  globals.Scan("  W: integer;");  // the table is full: nothing more is taken
  globals.Scan("PROCEDURE P;");
  EXPECT_EQ(globals.global_var_count, 20);
  // A later section stands at 21 again and closes back to 20.
  globals.Scan("VAR");
  EXPECT_EQ(globals.global_var_count, 21);
  globals.Scan("  Z: integer;");
  globals.Scan("begin");
  EXPECT_EQ(globals.global_var_count, 20);
  EXPECT_EQ(globals.global_var_table[19].view(), "T");

  EXPECT_BYTES(globals.Highlight("A := T + U + V + W + Z;"), "{GAG} := {GTG} + U + V + W + Z;");
}

TEST(GlobalTracker, WrapsTheCollectedNamesOutsideAnOpenSection) {
  Globals globals;
  globals.Scan("VAR");
  globals.Scan("  Total, Count: integer;");
  globals.Scan("  A: integer;");
  // Inside the open section nothing is highlighted.
  EXPECT_BYTES(globals.Highlight("  Total := 0;"), "  Total := 0;");
  globals.Scan("begin");
  EXPECT_BYTES(globals.Highlight("  Total := Total + Count; { running sum }"),
               "  {GTotalG} := {GTotalG} + {GCountG}; { running sum }");
  EXPECT_BYTES(globals.Highlight("  AB := A; COUNT := 0; s := 'Total'"),
               "  AB := {GAG}; COUNT := 0; s := 'Total'");
}

// The candidates from a walk shared with another index highlight what the tracker's own
// walk and the rounds of every name highlight: random full and partly filled tables
// (names of one letter, with digits and "_", names that begin others), lines of every
// length up to 120 and longer ones that the line cuts, names at the 16- and 64-byte
// edges, tabs and high bytes.
TEST(GlobalTracker, TheCandidatesOfASharedWalkHighlightAsItsOwn) {
  std::mt19937 random(1402);
  const std::string bytes = "aAb_0917 \t.;:(\x81\xe9";
  auto text = [&](size_t length, std::string_view from) {
    std::string generated;
    for (size_t i = 0; i < length; ++i) generated += from[random() % from.size()];
    return generated;
  };
  const PrinterCodes codes = TestCodes();
  for (int trial = 0; trial < 6000; ++trial) {
    GlobalVars vars;
    vars.global_var_count = static_cast<uint8_t>(trial % 3 == 0 ? kTableSlots : 1 + random() % 20);
    NameTable other{};
    for (int i = 0; i < kTableSlots; ++i) {
      vars.global_var_table[static_cast<size_t>(i)] = text(1 + random() % 4, "aAb_09");
      other[static_cast<size_t>(i)] = text(1 + random() % 6, "aAb_09");
    }
    std::string line = text(trial < 250 ? static_cast<size_t>(trial / 2) : random() % 125, bytes);
    for (int k = static_cast<int>(random() % 4); k > 0 && !line.empty(); --k) {
      static constexpr size_t kEdges[] = {0, 15, 16, 17, 47, 63, 64, 65, 110, 119};
      const std::string_view name = vars.global_var_table[random() % kTableSlots].view();
      const size_t at = kEdges[random() % std::size(kEdges)];
      if (at < line.size()) line.replace(at, name.size(), name);
    }
    const GlobalTracker tracker(codes, vars);
    const NameIndex other_index(other);
    PrintedLine own(line);
    tracker.Highlight(own);
    PrintedLine shared(line);
    const NameIndex::Both found =
        NameIndex::Candidates(other_index, tracker.index(), shared.padded_data(),
                              WordRuns(shared.padded_data(), shared.length()));
    tracker.Highlight(shared, found.second);
    PrintedLine rounds(line);
    reference::HighlightNamesByRounds(rounds, vars.global_var_table, vars.global_var_count,
                                      codes[Code::kGlobalVarOn].view(),
                                      codes[Code::kGlobalVarOff].view());
    ASSERT_EQ(shared.str(), own.str()) << line;
    ASSERT_EQ(shared.str(), rounds.str()) << line;
  }
}

TEST(GlobalTracker, NothingHappensWithoutNames) {
  Globals globals;
  EXPECT_BYTES(globals.Highlight("Total := 0"), "Total := 0");
  globals.Scan("VAR");
  globals.Scan("begin");  // a section that declared no name
  EXPECT_EQ(globals.global_var_count, 0);
  EXPECT_BYTES(globals.Highlight("Total := 0"), "Total := 0");
}

TEST(GlobalTracker, AnOpeningCodeHoldingTheNameDoesNotHang) {
  Globals globals;
  globals.codes[Code::kGlobalVarOn] = "X ";
  globals.codes[Code::kGlobalVarOff] = "]";
  globals.global_var_table[0] = "X";
  globals.global_var_count = 1;
  // Each of the 120 rounds wraps the "X" that the last opening code brought in.
  std::string pattern = "X";
  for (int round = 0; round < 120; ++round) pattern += " X]";
  EXPECT_BYTES(globals.Highlight("X:=1"), pattern + ":=1");
}

TEST(GlobalTracker, ANameBeginningWithTheMarkerDoesNotHang) {
  Globals globals;
  globals.global_var_table[0] = std::string("\0A", 2);
  globals.global_var_table[1] = "B";
  globals.global_var_count = 2;
  EXPECT_BYTES(globals.Highlight(std::string("C\0A := B", 8)), std::string("C\0A := {GBG}", 12));
}

}  // namespace
}  // namespace listovane
