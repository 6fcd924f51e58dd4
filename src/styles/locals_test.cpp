#include "styles/locals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "styles/var_sections_testing.h"

namespace listovane {
namespace {

constexpr char kImbalance[] = "imbalance in begin/end pairs\n";

constexpr LocalState kLocalStart = LocalState::kStart;
constexpr LocalState kLocalHeader = LocalState::kHeader;
constexpr LocalState kLocalReady = LocalState::kReady;
constexpr LocalState kLocalCollecting = LocalState::kCollecting;
constexpr LocalState kLocalBody = LocalState::kBody;

// A tracker fed one line at a time. The fields say where it starts (set them before the
// first line) and, after each line, where it stands.
struct Locals {
  int16_t routines_ahead = 5;
  LocalState state = kLocalStart;
  uint8_t local_var_count = 0;
  NameTable local_var_table{};
  PrinterCodes codes;
  MemoryConsole console;
  std::optional<LocalTracker> tracker;

  Locals() {
    codes[Code::kLocalVarOn] = "{L";
    codes[Code::kLocalVarOff] = "L}";
    codes[Code::kGlobalVarOn] = "{G";
    codes[Code::kGlobalVarOff] = "G}";
  }

  // Runs the stage on a line without comments unless `stripped` is given; returns the
  // printed line.
  std::string Track(const std::string& current, const char* stripped = nullptr) {
    PrintedLine line(current);
    Tracker().Track(line, SourceLine(stripped ? stripped : current.c_str()), console);
    Sync();
    return line.str();
  }
  // What the nesting stage reports when a routine's body closes.
  void BodyCloses() {
    Tracker().OutermostBlockClosed();
    Sync();
  }
  std::vector<std::string> Names(int count) const {
    std::vector<std::string> names;
    for (int slot = 1; slot <= count; ++slot) names.push_back(local_var_table[slot - 1].str());
    return names;
  }

 private:
  LocalTracker& Tracker() {
    if (!tracker) {
      tracker.emplace(codes, routines_ahead, LocalVars{state, local_var_count, local_var_table});
    }
    return *tracker;
  }
  void Sync() {
    routines_ahead = tracker->routines_ahead();
    state = tracker->vars().state;
    local_var_count = tracker->vars().local_var_count;
    local_var_table = tracker->vars().local_var_table;
  }
};

using Names = std::vector<std::string>;

TEST(LocalTracker, FollowsARoutineThroughItsVarSectionAndBody) {
  Locals l;
  l.routines_ahead = 2;
  EXPECT_BYTES(l.Track("PROCEDURE Swap(VAR A, B: integer);"), "PROCEDURE Swap(VAR A, B: integer);");
  EXPECT_EQ(l.state, kLocalReady);
  EXPECT_EQ(l.routines_ahead, 1);

  EXPECT_BYTES(l.Track("var"), "{Lvar");
  EXPECT_EQ(l.state, kLocalCollecting);
  EXPECT_EQ(l.local_var_count, 1);

  EXPECT_BYTES(l.Track("  T: integer;"), "  T: integer;");
  EXPECT_BYTES(l.Track("  I, J: byte;"), "  I, J: byte;");
  EXPECT_EQ(l.local_var_count, 4);
  EXPECT_EQ(l.Names(3), (Names{"T", "I", "J"}));

  // The begin line closes the section style and is highlighted itself.
  EXPECT_BYTES(l.Track("begin { T saved }", "begin "), "L}begin { {LTL} saved }");
  EXPECT_EQ(l.state, kLocalBody);
  EXPECT_EQ(l.local_var_count, 3);

  EXPECT_BYTES(l.Track("  T := A; I := J + T;"), "  {LTL} := A; {LIL} := {LJL} + {LTL};");
  EXPECT_BYTES(l.Track("  Tmp := I1;"), "  Tmp := I1;");
  EXPECT_BYTES(l.Track("end;"), "end;");
  l.BodyCloses();
  EXPECT_BYTES(l.Track("  T := 1;"), "  T := 1;");
  EXPECT_EQ(l.console.text(), "");
}

struct VarLineCase {
  const char* current;
  const char* stripped;
  bool opens;
};

TEST(LocalTracker, OnlyALoneSmallVarOpensASection) {
  const VarLineCase cases[] = {
      {"var", "var", true},
      {"Var", "Var", true},
      {"   var  ", "   var  ", true},
      {"var{ locals }", "var", true},
      {"var { locals }", "var ", true},  // blanks around it do not matter here
      {"var x: integer;", "var x: integer;", false},
      {"\tvar", "\tvar", false},  // a tab is no blank
      {"var\t", "var\t", false},
      {"VAR", "VAR", false},
      {"variables", "variables", false},
      {"var var", "var var", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    Locals l;
    l.state = kLocalReady;
    const std::string printed = l.Track(c.current, c.stripped);
    EXPECT_EQ(l.state, c.opens ? kLocalCollecting : kLocalReady) << c.current;
    EXPECT_EQ(l.local_var_count, c.opens ? 1 : 0) << c.current;
    EXPECT_BYTES(printed, c.opens ? std::string("{L") + c.current : std::string(c.current));
  }
}

struct StateCase {
  LocalState before;
  LocalState after;
};

TEST(LocalTracker, AVarLineOpensASectionOnlyWhenTheHeaderIsComplete) {
  // An open header is ended by the var line (it holds no "("), and the work on that
  // line ends there.
  const StateCase cases[] = {
      {kLocalStart, kLocalStart},
      {kLocalHeader, kLocalReady},
      {kLocalBody, kLocalBody},
      {kLocalCollecting, kLocalCollecting},
  };
  for (const auto& c : cases) {
    Locals l;
    l.state = c.before;
    l.local_var_table[0] = "X";
    l.local_var_count = c.before == kLocalStart ? 0 : 1;
    EXPECT_BYTES(l.Track("var"), "var") << static_cast<int>(c.before);
    EXPECT_EQ(l.state, c.after) << static_cast<int>(c.before);
  }
}

struct HeaderCase {
  LocalState state;
  bool imbalance;
};

TEST(LocalTracker, AHeaderOutsideAnEndedBodyIsReported) {
  const HeaderCase cases[] = {
      {kLocalStart, false}, {kLocalReady, false},     {kLocalBody, true},
      {kLocalHeader, true}, {kLocalCollecting, true},
  };
  for (const auto& c : cases) {
    Locals l;
    l.state = c.state;
    l.local_var_table[0] = "X";
    l.local_var_count = 2;
    l.routines_ahead = 3;
    EXPECT_BYTES(l.Track("FUNCTION Max(A, B: integer): integer;"),
                 "FUNCTION Max(A, B: integer): integer;");
    EXPECT_EQ(l.console.text(), c.imbalance ? kImbalance : "") << static_cast<int>(c.state);
    EXPECT_EQ(l.state, kLocalReady) << static_cast<int>(c.state);
    EXPECT_EQ(l.local_var_count, 0) << static_cast<int>(c.state);
    EXPECT_EQ(l.routines_ahead, 2) << static_cast<int>(c.state);
  }
}

struct HeaderLineCase {
  const char* current;
  const char* stripped;
  LocalState after;
};

TEST(LocalTracker, TheHeaderEndsWhereItsParameterListCloses) {
  const HeaderLineCase cases[] = {
      {"PROCEDURE Show;", "PROCEDURE Show;", kLocalReady},
      {"FUNCTION Max(A, B: integer): integer; forward;",
       "FUNCTION Max(A, B: integer): integer; forward;", kLocalReady},
      {"PROCEDURE Draw(X, Y: integer;", "PROCEDURE Draw(X, Y: integer;", kLocalHeader},
      // A heading inside a comment or literal of the printed line counts too.
      {"x := 1; { calls PROCEDURE Show }", "x := 1; ", kLocalReady},
      // The parameter list is judged without comments.
      {"PROCEDURE Draw(X: integer; { ) }", "PROCEDURE Draw(X: integer; ", kLocalHeader},
      {"procedure Show;", "procedure Show;", kLocalStart},
      {"Function Max: integer;", "Function Max: integer;", kLocalStart},
  };
  for (const auto& c : cases) {
    Locals l;
    l.routines_ahead = 1;
    EXPECT_BYTES(l.Track(c.current, c.stripped), c.current);
    EXPECT_EQ(l.state, c.after) << c.current;
    EXPECT_EQ(l.routines_ahead, c.after == kLocalStart ? 1 : 0) << c.current;
  }
}

TEST(LocalTracker, AHeaderOverTwoLinesIsReadyAfterTheSecond) {
  for (const char* second : {"  Colour: byte);", "  Colour: byte;"}) {
    Locals l;
    l.Track("PROCEDURE Draw(X, Y: integer;");
    EXPECT_EQ(l.state, kLocalHeader);
    l.Track(second);
    EXPECT_EQ(l.state, kLocalReady) << second;
    EXPECT_EQ(l.routines_ahead, 4) << second;
    // The rest of the list, read in the ready state, changes nothing.
    EXPECT_BYTES(l.Track("  Mode: (On, Off));"), "  Mode: (On, Off));");
    EXPECT_EQ(l.state, kLocalReady);
    EXPECT_EQ(l.local_var_count, 0);
    l.Track("var");
    EXPECT_EQ(l.state, kLocalCollecting) << second;
  }
  // A second line that opens a parameter list of its own keeps the header open.
  Locals l;
  l.Track("PROCEDURE Draw(X, Y: integer;");
  l.Track("  Mode: (On, Off;");
  EXPECT_EQ(l.state, kLocalHeader);
}

TEST(LocalTracker, ARoutineWithoutVarSectionHighlightsNothing) {
  Locals l;
  l.Track("PROCEDURE Show;");
  EXPECT_BYTES(l.Track("begin"), "begin");
  EXPECT_BYTES(l.Track("  X := 1;"), "  X := 1;");
  EXPECT_EQ(l.state, kLocalReady);
}

TEST(LocalTracker, ANestedRoutineAfterTheVarSectionDropsTheOuterNames) {
  Locals l;
  l.Track("PROCEDURE Outer;");
  l.Track("var");
  l.Track("  T: integer;");
  l.Track("  PROCEDURE Inner;");
  EXPECT_EQ(l.console.text(), kImbalance);
  EXPECT_EQ(l.state, kLocalReady);
  EXPECT_EQ(l.local_var_count, 0);
  EXPECT_EQ(l.routines_ahead, 3);
  l.Track("  begin");
  l.Track("  end;");
  l.BodyCloses();
  // The outer body comes in the ready state: no highlighting.
  EXPECT_BYTES(l.Track("begin"), "begin");
  EXPECT_BYTES(l.Track("  T := 1;"), "  T := 1;");
}

TEST(LocalTracker, ABeginLineWithAColonIsTakenAsADeclaration) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  I: integer;");
  EXPECT_BYTES(l.Track("begin I := 0;"), "begin I := 0;");
  EXPECT_EQ(l.state, kLocalCollecting);
  EXPECT_EQ(l.local_var_count, 3);
  EXPECT_EQ(l.Names(2), (Names{"I", "beginI"}));
  EXPECT_BYTES(l.Track("  I := I + 1"), "  I := I + 1");
  // The next header finds the section still collecting.
  l.Track("PROCEDURE Q;");
  EXPECT_EQ(l.console.text(), kImbalance);
}

TEST(LocalTracker, RecordFieldsAreCollectedLikeVariables) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  Spot: record");
  l.Track("    X, Y: integer;");
  l.Track("  end;");
  l.Track("  A, B");  // the name before the line break is kept, the one after is lost
  l.Track("    : byte;");
  l.Track("begin");
  EXPECT_EQ(l.local_var_count, 4);
  EXPECT_EQ(l.Names(4), (Names{"Spot", "X", "Y", "A"}));
  EXPECT_BYTES(l.Track("  Spot.X := A + B;"), "  {LSpotL}.{LXL} := {LAL} + B;");
}

using testing::TwentyTwoNames;

TEST(LocalTracker, AFullTableKeepsTheFirstTwentyNames) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track(TwentyTwoNames());
  EXPECT_EQ(l.local_var_count, 21);
  l.Track("  W: integer;");
  EXPECT_BYTES(l.Track("begin"), "L}begin");
  EXPECT_EQ(l.local_var_count, 20);
  EXPECT_EQ(l.local_var_table[19].view(), "T");
  EXPECT_BYTES(l.Track("  A := T + U + V + W;"), "  {LAL} := {LTL} + U + V + W;");
  EXPECT_EQ(l.console.text(), "");
}

TEST(LocalTracker, ASectionDeclaringNoNameSettlesAtZero) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  { nothing }", "  ");
  EXPECT_BYTES(l.Track("begin"), "L}begin");
  EXPECT_EQ(l.state, kLocalBody);
  EXPECT_EQ(l.local_var_count, 0);
  EXPECT_BYTES(l.Track("  X := 1;"), "  X := 1;");
}

TEST(LocalTracker, TheHighlightingDoesNotHang) {
  Locals l;
  l.state = kLocalBody;
  l.codes[Code::kLocalVarOn] = "X ";
  l.codes[Code::kLocalVarOff] = "]";
  l.local_var_table[0] = "X";
  l.local_var_table[1] = std::string("\0A", 2);
  l.local_var_count = 2;
  std::string pattern = "X";
  for (int round = 0; round < 120; ++round) pattern += " X]";
  EXPECT_BYTES(l.Track("X:=1"), pattern + ":=1");
  EXPECT_BYTES(l.Track(std::string("C\0A", 3)), std::string("C\0A", 3));
}

TEST(LocalTracker, TheOutermostBlockClosingEndsTheRoutine) {
  struct {
    const char* name;
    LocalState state;
    int16_t routines_ahead;
    LocalState state_after;
    uint8_t count_after;
    int16_t routines_after;
  } cases[] = {
      {"last routine's body", kLocalBody, 0, kLocalReady, 0, -1},
      {"routines still ahead", kLocalBody, 2, kLocalReady, 0, 2},
      {"already past the last", kLocalReady, -1, kLocalReady, 0, -1},
      {"a record in a local var section", kLocalCollecting, 0, kLocalCollecting, 3, 0},
  };
  for (const auto& c : cases) {
    Locals l;
    l.state = c.state;
    l.local_var_count = 3;
    l.routines_ahead = c.routines_ahead;
    l.BodyCloses();
    EXPECT_EQ(l.state, c.state_after) << c.name;
    EXPECT_EQ(l.local_var_count, c.count_after) << c.name;
    EXPECT_EQ(l.routines_ahead, c.routines_after) << c.name;
    EXPECT_EQ(l.tracker->tracking(), c.routines_after >= 0) << c.name;
  }
}

}  // namespace
}  // namespace listovane
