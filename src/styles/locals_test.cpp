/*
 * Feeds made-up lines of a listing to the local-variable tracker and compares the printed bytes,
 * the state, the name count and the routines still ahead with what is expected. A test sets the
 * starting fields of a fixture, sends lines through its Track, and calls BodyCloses by hand where
 * a routine's body ends, because the tracker does not look for "end" itself. The fixture builds
 * its tracker at the first of these calls and copies the tracker's standing back into its own
 * fields after it. Fields and codes must therefore be set before the first line. The tests run
 * from a whole routine through single header and var lines to full tables, codes that hold a name,
 * and the end of tracking.
 */
#include "styles/locals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "styles/var_sections_testing.h"

namespace listovane {
namespace {

// The tracker's message plus the line end that the console adds. Comparing the whole console text
// with it also shows that the message came once.
constexpr char kImbalance[] = "imbalance in begin/end pairs\n";

// kVarLine has no short name here: Track goes from it to kCollecting within the same call, so a
// test never sees it between two lines.
constexpr LocalState kLocalStart = LocalState::kStart;
constexpr LocalState kLocalHeader = LocalState::kHeader;
constexpr LocalState kLocalReady = LocalState::kReady;
constexpr LocalState kLocalCollecting = LocalState::kCollecting;
constexpr LocalState kLocalBody = LocalState::kBody;

// A tracker fed one line at a time. The fields say where it starts (set them before the
// first line) and, after each line, where it stands.
struct Locals {
  // More headers than the tests that leave it alone use up, so tracking does not end in them by
  // accident.
  int16_t routines_ahead = 5;
  LocalState state = kLocalStart;
  uint8_t local_var_count = 0;
  NameTable local_var_table{};
  PrinterCodes codes;
  MemoryConsole console;
  // Empty until the first line, so that a test can still change the fields above. The tracker
  // keeps a reference to `codes`, which is declared earlier and so is destroyed later; a copy of a
  // fixture in use would refer to the codes of the first one.
  std::optional<LocalTracker> tracker;

  Locals() {
    codes[Code::kLocalVarOn] = "{L";
    codes[Code::kLocalVarOff] = "L}";
    // The global pair differs from the local one, so a mix-up of the two would show in the printed
    // bytes.
    codes[Code::kGlobalVarOn] = "{G";
    codes[Code::kGlobalVarOff] = "G}";
  }

  // Runs the stage on a line without comments unless `stripped` is given; returns the
  // printed line.
  std::string Track(const std::string& current, const char* stripped = nullptr) {
    PrintedLine line(current);
    // Without `stripped` the printed text serves as both views of the line. A line with a comment
    // needs its own stripped text, or the tracker would read the comment as code.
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
    // Slots count from 1 as in the tracker, the array from 0.
    for (int slot = 1; slot <= count; ++slot) names.push_back(local_var_table[slot - 1].str());
    return names;
  }

 private:
  LocalTracker& Tracker() {
    // The starting fields are read here once. A field changed later does not reach the tracker,
    // and the next Sync overwrites it.
    if (!tracker) {
      tracker.emplace(codes, routines_ahead, LocalVars{state, local_var_count, local_var_table});
    }
    return *tracker;
  }
  void Sync() {
    // Needs a tracker to exist; both callers go through Tracker() first.
    routines_ahead = tracker->routines_ahead();
    state = tracker->vars().state;
    local_var_count = tracker->vars().local_var_count;
    local_var_table = tracker->vars().local_var_table;
  }
};

using Names = std::vector<std::string>;

TEST(LocalTracker, FollowsARoutineThroughItsVarSectionAndBody) {
  Locals locals;
  locals.routines_ahead = 2;
  // The ")" completes the header on its own line, and Track returns there: the parameters A and B
  // are not collected, which is why A stays plain in the body below.
  EXPECT_BYTES(locals.Track("PROCEDURE Swap(VAR A, B: integer);"),
               "PROCEDURE Swap(VAR A, B: integer);");
  EXPECT_EQ(locals.state, kLocalReady);
  EXPECT_EQ(locals.routines_ahead, 1);

  EXPECT_BYTES(locals.Track("var"), "{Lvar");
  EXPECT_EQ(locals.state, kLocalCollecting);
  EXPECT_EQ(locals.local_var_count, 1);

  EXPECT_BYTES(locals.Track("  T: integer;"), "  T: integer;");
  EXPECT_BYTES(locals.Track("  I, J: byte;"), "  I, J: byte;");
  // While collecting, the count is the slot to fill next: it starts at 1 and three names take it
  // to 4. The begin line drops the empty slot 4, which leaves 3, the number of names.
  EXPECT_EQ(locals.local_var_count, 4);
  EXPECT_EQ(locals.Names(3), (Names{"T", "I", "J"}));

  // The begin line closes the section style and is highlighted itself.
  EXPECT_BYTES(locals.Track("begin { T saved }", "begin "), "L}begin { {LTL} saved }");
  EXPECT_EQ(locals.state, kLocalBody);
  EXPECT_EQ(locals.local_var_count, 3);

  EXPECT_BYTES(locals.Track("  T := A; I := J + T;"), "  {LTL} := A; {LIL} := {LJL} + {LTL};");
  EXPECT_BYTES(locals.Track("  Tmp := I1;"), "  Tmp := I1;");
  EXPECT_BYTES(locals.Track("end;"), "end;");
  locals.BodyCloses();
  EXPECT_BYTES(locals.Track("  T := 1;"), "  T := 1;");
  EXPECT_EQ(locals.console.text(), "");
}

struct VarLineCase {
  const char* current;
  const char* stripped;
  bool opens;
};

// Each rejected line fails a different test or none is reached: in "variables" the byte after
// "var" is no blank, "var var" has six bytes besides blanks instead of three, and "VAR" matches
// neither spelling.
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
  for (const auto& test_case : cases) {
    Locals locals;
    // From the ready state no header is needed, so the outcome rests on the var line alone.
    locals.state = kLocalReady;
    const std::string printed = locals.Track(test_case.current, test_case.stripped);
    EXPECT_EQ(locals.state, test_case.opens ? kLocalCollecting : kLocalReady) << test_case.current;
    EXPECT_EQ(locals.local_var_count, test_case.opens ? 1 : 0) << test_case.current;
    // The code goes in at column 1, before any indentation: "   var  " prints as "{L   var  ".
    EXPECT_BYTES(printed, test_case.opens ? std::string("{L") + test_case.current
                                          : std::string(test_case.current));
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
  for (const auto& test_case : cases) {
    Locals locals;
    locals.state = test_case.before;
    locals.local_var_table[0] = "X";
    // A body with one name really searches the line; X does not occur in "var", so the line still
    // comes out unchanged.
    locals.local_var_count = test_case.before == kLocalStart ? 0 : 1;
    EXPECT_BYTES(locals.Track("var"), "var") << static_cast<int>(test_case.before);
    EXPECT_EQ(locals.state, test_case.after) << static_cast<int>(test_case.before);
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
  for (const auto& test_case : cases) {
    Locals locals;
    locals.state = test_case.state;
    locals.local_var_table[0] = "X";
    // A count other than zero, so that the reset by the header can be seen.
    locals.local_var_count = 2;
    locals.routines_ahead = 3;
    EXPECT_BYTES(locals.Track("FUNCTION Max(A, B: integer): integer;"),
                 "FUNCTION Max(A, B: integer): integer;");
    EXPECT_EQ(locals.console.text(), test_case.imbalance ? kImbalance : "")
        << static_cast<int>(test_case.state);
    // The message changes nothing else: an unbalanced header is followed like a balanced one, and
    // its ")" makes it ready in the same call.
    EXPECT_EQ(locals.state, kLocalReady) << static_cast<int>(test_case.state);
    EXPECT_EQ(locals.local_var_count, 0) << static_cast<int>(test_case.state);
    EXPECT_EQ(locals.routines_ahead, 2) << static_cast<int>(test_case.state);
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
  for (const auto& test_case : cases) {
    Locals locals;
    locals.routines_ahead = 1;
    EXPECT_BYTES(locals.Track(test_case.current, test_case.stripped), test_case.current);
    EXPECT_EQ(locals.state, test_case.after) << test_case.current;
    // A heading counts in capitals only. For the two spellings that are not recognised the state
    // stays at the start and the count at 1; the others take it to 0.
    EXPECT_EQ(locals.routines_ahead, test_case.after == kLocalStart ? 1 : 0) << test_case.current;
  }
}

// Either second line will do: one holds ")", the other holds no "(".
TEST(LocalTracker, AHeaderOverTwoLinesIsReadyAfterTheSecond) {
  for (const char* second : {"  Colour: byte);", "  Colour: byte;"}) {
    Locals locals;
    locals.Track("PROCEDURE Draw(X, Y: integer;");
    EXPECT_EQ(locals.state, kLocalHeader);
    locals.Track(second);
    EXPECT_EQ(locals.state, kLocalReady) << second;
    // Only the line with the heading counts, so 5 becomes 4 however many lines the header takes.
    EXPECT_EQ(locals.routines_ahead, 4) << second;
    // The rest of the list, read in the ready state, changes nothing.
    EXPECT_BYTES(locals.Track("  Mode: (On, Off));"), "  Mode: (On, Off));");
    EXPECT_EQ(locals.state, kLocalReady);
    EXPECT_EQ(locals.local_var_count, 0);
    locals.Track("var");
    EXPECT_EQ(locals.state, kLocalCollecting) << second;
  }
  // A second line that opens a parameter list of its own keeps the header open.
  Locals locals;
  locals.Track("PROCEDURE Draw(X, Y: integer;");
  locals.Track("  Mode: (On, Off;");
  EXPECT_EQ(locals.state, kLocalHeader);
}

// The ready state knows no begin line, so no closing code is printed and the state does not move
// on to the body.
TEST(LocalTracker, ARoutineWithoutVarSectionHighlightsNothing) {
  Locals locals;
  locals.Track("PROCEDURE Show;");
  EXPECT_BYTES(locals.Track("begin"), "begin");
  EXPECT_BYTES(locals.Track("  X := 1;"), "  X := 1;");
  EXPECT_EQ(locals.state, kLocalReady);
}

TEST(LocalTracker, ANestedRoutineAfterTheVarSectionDropsTheOuterNames) {
  Locals locals;
  locals.Track("PROCEDURE Outer;");
  locals.Track("var");
  locals.Track("  T: integer;");
  locals.Track("  PROCEDURE Inner;");
  // Inner's header arrives while Outer's section is still collecting, which is what the message
  // reports.
  EXPECT_EQ(locals.console.text(), kImbalance);
  EXPECT_EQ(locals.state, kLocalReady);
  EXPECT_EQ(locals.local_var_count, 0);
  EXPECT_EQ(locals.routines_ahead, 3);
  locals.Track("  begin");
  locals.Track("  end;");
  locals.BodyCloses();
  // The outer body comes in the ready state: no highlighting.
  EXPECT_BYTES(locals.Track("begin"), "begin");
  EXPECT_BYTES(locals.Track("  T := 1;"), "  T := 1;");
}

// The colon makes the collecting step take the line, and the text before it, without its blank,
// becomes the name "beginI". The section stays open, so the assignment after it is not
// highlighted.
TEST(LocalTracker, ABeginLineWithAColonIsTakenAsADeclaration) {
  Locals locals;
  locals.Track("PROCEDURE P;");
  locals.Track("var");
  locals.Track("  I: integer;");
  EXPECT_BYTES(locals.Track("begin I := 0;"), "begin I := 0;");
  EXPECT_EQ(locals.state, kLocalCollecting);
  EXPECT_EQ(locals.local_var_count, 3);
  EXPECT_EQ(locals.Names(2), (Names{"I", "beginI"}));
  EXPECT_BYTES(locals.Track("  I := I + 1"), "  I := I + 1");
  // The next header finds the section still collecting.
  locals.Track("PROCEDURE Q;");
  EXPECT_EQ(locals.console.text(), kImbalance);
}

TEST(LocalTracker, RecordFieldsAreCollectedLikeVariables) {
  Locals locals;
  locals.Track("PROCEDURE P;");
  locals.Track("var");
  locals.Track("  Spot: record");
  locals.Track("    X, Y: integer;");
  // Holds neither ":" nor ",", so it adds no name and the section goes on.
  locals.Track("  end;");
  locals.Track("  A, B");  // the name before the line break is kept, the one after is lost
  locals.Track("    : byte;");
  locals.Track("begin");
  EXPECT_EQ(locals.local_var_count, 4);
  EXPECT_EQ(locals.Names(4), (Names{"Spot", "X", "Y", "A"}));
  EXPECT_BYTES(locals.Track("  Spot.X := A + B;"), "  {LSpotL}.{LXL} := {LAL} + B;");
}

using testing::TwentyTwoNames;

TEST(LocalTracker, AFullTableKeepsTheFirstTwentyNames) {
  Locals locals;
  locals.Track("PROCEDURE P;");
  locals.Track("var");
  locals.Track(TwentyTwoNames());
  // One past the last slot marks a full table. W on the next line is then not collected, and the
  // begin line brings the count back to 20.
  EXPECT_EQ(locals.local_var_count, 21);
  locals.Track("  W: integer;");
  EXPECT_BYTES(locals.Track("begin"), "L}begin");
  EXPECT_EQ(locals.local_var_count, 20);
  EXPECT_EQ(locals.local_var_table[19].view(), "T");
  EXPECT_BYTES(locals.Track("  A := T + U + V + W;"), "  {LAL} := {LTL} + U + V + W;");
  EXPECT_EQ(locals.console.text(), "");
}

TEST(LocalTracker, ASectionDeclaringNoNameSettlesAtZero) {
  Locals locals;
  locals.Track("PROCEDURE P;");
  locals.Track("var");
  locals.Track("  { nothing }", "  ");
  // The fill slot 1 is empty, so the count falls to 0. The section's style is closed all the same,
  // and the body is then passed over without a search.
  EXPECT_BYTES(locals.Track("begin"), "L}begin");
  EXPECT_EQ(locals.state, kLocalBody);
  EXPECT_EQ(locals.local_var_count, 0);
  EXPECT_BYTES(locals.Track("  X := 1;"), "  X := 1;");
}

TEST(LocalTracker, TheHighlightingDoesNotHang) {
  Locals locals;
  locals.state = kLocalBody;
  locals.codes[Code::kLocalVarOn] = "X ";
  locals.codes[Code::kLocalVarOff] = "]";
  locals.local_var_table[0] = "X";
  // The length is given because the name begins with a zero byte, where a plain C string would
  // end.
  locals.local_var_table[1] = std::string("\0A", 2);
  locals.local_var_count = 2;
  std::string pattern = "X";
  for (int round = 0; round < 120; ++round) pattern += " X]";
  EXPECT_BYTES(locals.Track("X:=1"), pattern + ":=1");
  EXPECT_BYTES(locals.Track(std::string("C\0A", 3)), std::string("C\0A", 3));
}

// A close during collecting belongs to a record, so state, count and routines stay as they are.
// Otherwise the count of names is cleared, and 0 routines ahead becomes -1, which ends tracking; a
// value already at -1 goes no lower.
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
  for (const auto& test_case : cases) {
    Locals locals;
    locals.state = test_case.state;
    locals.local_var_count = 3;
    locals.routines_ahead = test_case.routines_ahead;
    locals.BodyCloses();
    EXPECT_EQ(locals.state, test_case.state_after) << test_case.name;
    EXPECT_EQ(locals.local_var_count, test_case.count_after) << test_case.name;
    EXPECT_EQ(locals.routines_ahead, test_case.routines_after) << test_case.name;
    EXPECT_EQ(locals.tracker->tracking(), test_case.routines_after >= 0) << test_case.name;
  }
}

}  // namespace
}  // namespace listovane
