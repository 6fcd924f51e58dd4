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
  for (const auto& c : cases) {
    Globals g;
    const std::string printed = g.Scan(c.current, c.stripped);
    EXPECT_EQ(g.in_global_vars, c.opens) << c.current;
    EXPECT_EQ(g.global_var_count, c.opens ? 1 : 0) << c.current;
    EXPECT_BYTES(printed, c.opens ? std::string("{G") + c.current : std::string(c.current));
  }
}

TEST(GlobalTracker, ANewSectionFillsTheSlotAfterTheLastName) {
  Globals g;
  g.global_var_table[0] = "Alpha";
  g.global_var_table[1] = "Beta";
  g.global_var_count = 2;  // closed, two names
  g.Scan("VAR");
  EXPECT_EQ(g.global_var_count, 3);
  // A second "VAR" inside the open section finds the fill slot empty and leaves it.
  EXPECT_BYTES(g.Scan("VAR"), "{GVAR");
  EXPECT_EQ(g.global_var_count, 3);
  EXPECT_TRUE(g.in_global_vars);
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
  for (const auto& c : cases) {
    Globals g;
    g.in_global_vars = true;
    g.global_var_table[0] = "Alpha";
    g.global_var_count = 2;  // one name, the fill slot 2 empty
    const std::string printed = g.Scan(c.line);
    EXPECT_EQ(g.in_global_vars, !c.closes) << c.line;
    if (c.closes) {
      EXPECT_EQ(g.global_var_count, 1) << c.line;
      EXPECT_BYTES(printed, std::string("G}") + c.line);
    } else {
      EXPECT_BYTES(printed, c.line);
    }
  }
}

TEST(GlobalTracker, AVarParameterInCapitalsClosesWhenNoSectionIsOpen) {
  Globals g;
  g.global_var_table[0] = "Alpha";
  g.global_var_count = 1;  // closed earlier: slot 1 holds the last name
  EXPECT_BYTES(g.Scan("PROCEDURE Swap(VAR A, B: integer);"),
               "G}PROCEDURE Swap(VAR A, B: integer);");
  EXPECT_EQ(g.global_var_count, 1);
  EXPECT_FALSE(g.in_global_vars);

  Globals none;
  EXPECT_BYTES(none.Scan("PROCEDURE Swap(VAR A: integer);"), "G}PROCEDURE Swap(VAR A: integer);");
  EXPECT_EQ(none.global_var_count, 0);
  // Without "VAR" on it, a head meets no open section and is left alone.
  EXPECT_BYTES(none.Scan("PROCEDURE Show;"), "PROCEDURE Show;");
}

TEST(GlobalTracker, LinesOutsideASectionAreNotCollected) {
  Globals g;
  EXPECT_BYTES(g.Scan("  Count: integer;"), "  Count: integer;");
  g.Scan("VAR Count: integer;");
  EXPECT_EQ(g.global_var_count, 0);
  EXPECT_TRUE(g.global_var_table[0].empty());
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
  for (const auto& c : cases) {
    Globals g;
    g.Scan("VAR");
    for (const std::string& line : c.lines) {
      EXPECT_BYTES(g.Scan(line), line) << c.title;  // declarations are printed as they are
    }
    EXPECT_TRUE(g.in_global_vars) << c.title;
    const int fill = static_cast<int>(c.names.size()) + 1;
    EXPECT_EQ(g.global_var_count, fill) << c.title;
    EXPECT_EQ(g.Names(fill - 1), c.names) << c.title;
    EXPECT_TRUE(g.global_var_table[fill - 1].empty()) << c.title;
    g.Scan("begin");
    EXPECT_EQ(g.global_var_count, fill - 1) << c.title;
    EXPECT_FALSE(g.in_global_vars) << c.title;
  }
}

TEST(GlobalTracker, ARoutineTypeVariableClosesTheSectionUnrecorded) {
  Globals g;
  g.Scan("VAR");
  g.Scan("  Count: integer;");
  EXPECT_BYTES(g.Scan("  Handler: PROCEDURE(Code: integer);"),
               "G}  Handler: PROCEDURE(Code: integer);");
  EXPECT_FALSE(g.in_global_vars);
  EXPECT_EQ(g.global_var_count, 1);
  EXPECT_EQ(g.Names(2), (Names{"Count", ""}));
}

TEST(GlobalTracker, ALaterSectionAddsToTheTable) {
  Globals g;
  g.Scan("VAR");
  g.Scan("  A, B: integer;");
  g.Scan("PROCEDURE P;");
  g.Scan("VAR");
  EXPECT_EQ(g.global_var_count, 3);
  g.Scan("  C: char;");
  g.Scan("begin");
  EXPECT_EQ(g.global_var_count, 3);
  EXPECT_EQ(g.Names(3), (Names{"A", "B", "C"}));
}

using testing::TwentyTwoNames;

TEST(GlobalTracker, AFullTableKeepsTheFirstTwentyNames) {
  Globals g;
  g.Scan("VAR");
  g.Scan(TwentyTwoNames());
  EXPECT_EQ(g.global_var_count, 21);
  EXPECT_EQ(g.global_var_table[19].view(), "T");
  g.Scan("  W: integer;");  // the table is full: nothing more is taken
  g.Scan("PROCEDURE P;");
  EXPECT_EQ(g.global_var_count, 20);
  // A later section stands at 21 again and closes back to 20.
  g.Scan("VAR");
  EXPECT_EQ(g.global_var_count, 21);
  g.Scan("  Z: integer;");
  g.Scan("begin");
  EXPECT_EQ(g.global_var_count, 20);
  EXPECT_EQ(g.global_var_table[19].view(), "T");

  EXPECT_BYTES(g.Highlight("A := T + U + V + W + Z;"), "{GAG} := {GTG} + U + V + W + Z;");
}

TEST(GlobalTracker, WrapsTheCollectedNamesOutsideAnOpenSection) {
  Globals g;
  g.Scan("VAR");
  g.Scan("  Total, Count: integer;");
  g.Scan("  A: integer;");
  // Inside the open section nothing is highlighted.
  EXPECT_BYTES(g.Highlight("  Total := 0;"), "  Total := 0;");
  g.Scan("begin");
  EXPECT_BYTES(g.Highlight("  Total := Total + Count; { running sum }"),
               "  {GTotalG} := {GTotalG} + {GCountG}; { running sum }");
  EXPECT_BYTES(g.Highlight("  AB := A; COUNT := 0; s := 'Total'"),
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
    std::string t;
    for (size_t i = 0; i < length; ++i) t += from[random() % from.size()];
    return t;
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
  Globals g;
  EXPECT_BYTES(g.Highlight("Total := 0"), "Total := 0");
  g.Scan("VAR");
  g.Scan("begin");  // a section that declared no name
  EXPECT_EQ(g.global_var_count, 0);
  EXPECT_BYTES(g.Highlight("Total := 0"), "Total := 0");
}

TEST(GlobalTracker, AnOpeningCodeHoldingTheNameDoesNotHang) {
  Globals g;
  g.codes[Code::kGlobalVarOn] = "X ";
  g.codes[Code::kGlobalVarOff] = "]";
  g.global_var_table[0] = "X";
  g.global_var_count = 1;
  // Each of the 120 rounds wraps the "X" that the last opening code brought in.
  std::string pattern = "X";
  for (int round = 0; round < 120; ++round) pattern += " X]";
  EXPECT_BYTES(g.Highlight("X:=1"), pattern + ":=1");
}

TEST(GlobalTracker, ANameBeginningWithTheMarkerDoesNotHang) {
  Globals g;
  g.global_var_table[0] = std::string("\0A", 2);
  g.global_var_table[1] = "B";
  g.global_var_count = 2;
  EXPECT_BYTES(g.Highlight(std::string("C\0A := B", 8)), std::string("C\0A := {GBG}", 12));
}

}  // namespace
}  // namespace listovane
