#include "styles/locals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_view.h"
#include "styles/var_sections_testing.h"

namespace listovane {
namespace {

constexpr char kImbalance[] = "imbalance in begin/end pairs\n";

// The local tracking state of the listing pass, fed one line at a time.
struct Locals {
  int16_t RoutinesAhead = 5;
  uint8_t LocalVarCount = 0;
  uint8_t LocalState = kLocalStart;
  NameTable LocalVarTable{};
  PrinterCodes codes;
  MemoryConsole console;

  Locals() {
    codes[Code::LocalVarOn] = "{L";
    codes[Code::LocalVarOff] = "L}";
    codes[Code::GlobalVarOn] = "{G";
    codes[Code::GlobalVarOff] = "G}";
  }

  // Runs the stage on a line without comments unless `stripped` is given; returns the
  // printed line.
  std::string Track(const std::string& current, const char* stripped = nullptr) {
    SourceLine line(current);
    TrackLocals(RoutinesAhead, LocalVarCount, LocalState, LocalVarTable, line,
                SourceLine(stripped ? stripped : current.c_str()), codes, console);
    return line.str();
  }
  // What the nesting stage does when a routine's body closes.
  void BodyCloses() {
    LocalState = kLocalReady;
    LocalVarCount = 0;
  }
  std::vector<std::string> Names(int count) const {
    std::vector<std::string> names;
    for (int slot = 1; slot <= count; ++slot) names.push_back(LocalVarTable[slot - 1].str());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST(TrackLocals, FollowsARoutineThroughItsVarSectionAndBody) {
  Locals l;
  l.RoutinesAhead = 2;
  EXPECT_BYTES(l.Track("PROCEDURE Swap(VAR A, B: integer);"), "PROCEDURE Swap(VAR A, B: integer);");
  EXPECT_EQ(l.LocalState, kLocalReady);
  EXPECT_EQ(l.RoutinesAhead, 1);

  EXPECT_BYTES(l.Track("var"), "{Lvar");
  EXPECT_EQ(l.LocalState, kLocalCollecting);
  EXPECT_EQ(l.LocalVarCount, 1);

  EXPECT_BYTES(l.Track("  T: integer;"), "  T: integer;");
  EXPECT_BYTES(l.Track("  I, J: byte;"), "  I, J: byte;");
  EXPECT_EQ(l.LocalVarCount, 4);
  EXPECT_EQ(l.Names(3), (Names{"T", "I", "J"}));

  // The begin line closes the section style and is highlighted itself.
  EXPECT_BYTES(l.Track("begin { T saved }", "begin "), "L}begin { {LTL} saved }");
  EXPECT_EQ(l.LocalState, kLocalBody);
  EXPECT_EQ(l.LocalVarCount, 3);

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

TEST(TrackLocals, OnlyALoneSmallVarOpensASection) {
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
    l.LocalState = kLocalReady;
    const std::string printed = l.Track(c.current, c.stripped);
    EXPECT_EQ(l.LocalState, c.opens ? kLocalCollecting : kLocalReady) << c.current;
    EXPECT_EQ(l.LocalVarCount, c.opens ? 1 : 0) << c.current;
    EXPECT_BYTES(printed, c.opens ? std::string("{L") + c.current : std::string(c.current));
  }
}

struct StateCase {
  uint8_t before;
  uint8_t after;
};

TEST(TrackLocals, AVarLineOpensASectionOnlyWhenTheHeaderIsComplete) {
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
    l.LocalState = c.before;
    l.LocalVarTable[0] = "X";
    l.LocalVarCount = c.before == kLocalStart ? 0 : 1;
    EXPECT_BYTES(l.Track("var"), "var") << int{c.before};
    EXPECT_EQ(l.LocalState, c.after) << int{c.before};
  }
}

struct HeaderCase {
  uint8_t state;
  bool imbalance;
};

TEST(TrackLocals, AHeaderOutsideAnEndedBodyIsReported) {
  const HeaderCase cases[] = {
      {kLocalStart, false}, {kLocalReady, false},     {kLocalBody, true},
      {kLocalHeader, true}, {kLocalCollecting, true},
  };
  for (const auto& c : cases) {
    Locals l;
    l.LocalState = c.state;
    l.LocalVarTable[0] = "X";
    l.LocalVarCount = 2;
    l.RoutinesAhead = 3;
    EXPECT_BYTES(l.Track("FUNCTION Max(A, B: integer): integer;"),
                 "FUNCTION Max(A, B: integer): integer;");
    EXPECT_EQ(l.console.text(), c.imbalance ? kImbalance : "") << int{c.state};
    EXPECT_EQ(l.LocalState, kLocalReady) << int{c.state};
    EXPECT_EQ(l.LocalVarCount, 0) << int{c.state};
    EXPECT_EQ(l.RoutinesAhead, 2) << int{c.state};
  }
}

struct HeaderLineCase {
  const char* current;
  const char* stripped;
  uint8_t after;
};

TEST(TrackLocals, TheHeaderEndsWhereItsParameterListCloses) {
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
    l.RoutinesAhead = 1;
    EXPECT_BYTES(l.Track(c.current, c.stripped), c.current);
    EXPECT_EQ(l.LocalState, c.after) << c.current;
    EXPECT_EQ(l.RoutinesAhead, c.after == kLocalStart ? 1 : 0) << c.current;
  }
}

TEST(TrackLocals, AHeaderOverTwoLinesIsReadyAfterTheSecond) {
  for (const char* second : {"  Colour: byte);", "  Colour: byte;"}) {
    Locals l;
    l.Track("PROCEDURE Draw(X, Y: integer;");
    EXPECT_EQ(l.LocalState, kLocalHeader);
    l.Track(second);
    EXPECT_EQ(l.LocalState, kLocalReady) << second;
    EXPECT_EQ(l.RoutinesAhead, 4) << second;
    // The rest of the list, read in the ready state, changes nothing.
    EXPECT_BYTES(l.Track("  Mode: (On, Off));"), "  Mode: (On, Off));");
    EXPECT_EQ(l.LocalState, kLocalReady);
    EXPECT_EQ(l.LocalVarCount, 0);
    l.Track("var");
    EXPECT_EQ(l.LocalState, kLocalCollecting) << second;
  }
  // A second line that opens a parameter list of its own keeps the header open.
  Locals l;
  l.Track("PROCEDURE Draw(X, Y: integer;");
  l.Track("  Mode: (On, Off;");
  EXPECT_EQ(l.LocalState, kLocalHeader);
}

TEST(TrackLocals, ARoutineWithoutVarSectionHighlightsNothing) {
  Locals l;
  l.Track("PROCEDURE Show;");
  EXPECT_BYTES(l.Track("begin"), "begin");
  EXPECT_BYTES(l.Track("  X := 1;"), "  X := 1;");
  EXPECT_EQ(l.LocalState, kLocalReady);
}

TEST(TrackLocals, ANestedRoutineAfterTheVarSectionDropsTheOuterNames) {
  Locals l;
  l.Track("PROCEDURE Outer;");
  l.Track("var");
  l.Track("  T: integer;");
  l.Track("  PROCEDURE Inner;");
  EXPECT_EQ(l.console.text(), kImbalance);
  EXPECT_EQ(l.LocalState, kLocalReady);
  EXPECT_EQ(l.LocalVarCount, 0);
  EXPECT_EQ(l.RoutinesAhead, 3);
  l.Track("  begin");
  l.Track("  end;");
  l.BodyCloses();
  // The outer body comes in the ready state: no highlighting.
  EXPECT_BYTES(l.Track("begin"), "begin");
  EXPECT_BYTES(l.Track("  T := 1;"), "  T := 1;");
}

TEST(TrackLocals, ABeginLineWithAColonIsTakenAsADeclaration) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  I: integer;");
  EXPECT_BYTES(l.Track("begin I := 0;"), "begin I := 0;");
  EXPECT_EQ(l.LocalState, kLocalCollecting);
  EXPECT_EQ(l.LocalVarCount, 3);
  EXPECT_EQ(l.Names(2), (Names{"I", "beginI"}));
  EXPECT_BYTES(l.Track("  I := I + 1"), "  I := I + 1");
  // The next header finds the section still collecting.
  l.Track("PROCEDURE Q;");
  EXPECT_EQ(l.console.text(), kImbalance);
}

TEST(TrackLocals, RecordFieldsAreCollectedLikeVariables) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  Spot: record");
  l.Track("    X, Y: integer;");
  l.Track("  end;");
  l.Track("  A, B");  // the name before the line break is kept, the one after is lost
  l.Track("    : byte;");
  l.Track("begin");
  EXPECT_EQ(l.LocalVarCount, 4);
  EXPECT_EQ(l.Names(4), (Names{"Spot", "X", "Y", "A"}));
  EXPECT_BYTES(l.Track("  Spot.X := A + B;"), "  {LSpotL}.{LXL} := {LAL} + B;");
}

using testing::TwentyTwoNames;

TEST(TrackLocals, AFullTableKeepsTheFirstTwentyNames) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track(TwentyTwoNames());
  EXPECT_EQ(l.LocalVarCount, 21);
  l.Track("  W: integer;");
  EXPECT_BYTES(l.Track("begin"), "L}begin");
  EXPECT_EQ(l.LocalVarCount, 20);
  EXPECT_EQ(l.LocalVarTable[19].view(), "T");
  EXPECT_BYTES(l.Track("  A := T + U + V + W;"), "  {LAL} := {LTL} + U + V + W;");
  EXPECT_EQ(l.console.text(), "");
}

TEST(TrackLocals, ASectionDeclaringNoNameSettlesAtZero) {
  Locals l;
  l.Track("PROCEDURE P;");
  l.Track("var");
  l.Track("  { nothing }", "  ");
  EXPECT_BYTES(l.Track("begin"), "L}begin");
  EXPECT_EQ(l.LocalState, kLocalBody);
  EXPECT_EQ(l.LocalVarCount, 0);
  EXPECT_BYTES(l.Track("  X := 1;"), "  X := 1;");
}

TEST(TrackLocals, TheHighlightingDoesNotHang) {
  Locals l;
  l.LocalState = kLocalBody;
  l.codes[Code::LocalVarOn] = "X ";
  l.codes[Code::LocalVarOff] = "]";
  l.LocalVarTable[0] = "X";
  l.LocalVarTable[1] = std::string("\0A", 2);
  l.LocalVarCount = 2;
  std::string pattern = "X X]";
  while (pattern.size() < 120) pattern += " X]";
  EXPECT_BYTES(l.Track("X:=1"), pattern.substr(0, 120));
  EXPECT_BYTES(l.Track(std::string("C\0A", 3)), std::string("C\0A", 3));
}

}  // namespace
}  // namespace listovane
