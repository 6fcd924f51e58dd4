/*
 * Fixes the exact characters that end up in a name when declaration lines are taken apart, blanks,
 * tabs and leftover punctuation included. Tables of literal lines go through the routine name
 * extraction, the keyword removal and the list reader. The list reader changes the text it is
 * given, so its cases are sequences of calls on one text, with both the name and the remainder
 * compared after every call. Separate tests place names around the 60-character limit, where the
 * order of cutting and removing blanks decides the result.
 */
#include "text/identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listovane {
namespace {

struct RoutineNameCase {
  const char* what;
  // 1-based position of the first character after the keyword: 10 for a line that opens with the
  // nine letters of "PROCEDURE".
  int start;
  std::string line;
  std::string expected;
};

TEST(ExtractRoutineName, CutsTheNameOutOfTheTextAfterTheKeyword) {
  // 26 small letters, 26 capitals, 10 digits and 8 more letters: longer than the 60 characters a
  // name holds, and free of blanks, ";" and "(", so the window alone decides where the name ends.
  const std::string letters70 =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";
  // A "(" is looked for before ";" or a blank, which is why a parenthesis inside a trailing
  // comment pulls "; { see Run" into the name. Leading blanks are removed after the window is cut:
  // 20 blanks and 40 letters fill the 60 characters, and 40 letters remain.
  const std::vector<RoutineNameCase> cases = {
      {"parameter list", 10, "PROCEDURE Draw(x, y: integer);", "Draw"},
      {"semicolon", 10, "PROCEDURE Init;", "Init"},
      {"blank and semicolon", 10, "PROCEDURE Init ;", "Init"},
      {"directive", 10, "PROCEDURE Init forward;", "Init"},
      {"name alone", 10, "PROCEDURE Init", "Init"},
      {"several leading blanks", 10, "PROCEDURE     Init;", "Init"},
      {"blank before the list stays", 10, "PROCEDURE Draw (x: integer);", "Draw "},
      {"comment with a parenthesis after the name", 10, "PROCEDURE Init; { see Run(1) }",
       "Init; { see Run"},
      {"blanks only", 10, "PROCEDURE    ", ""},
      {"start just past the end", 10, "PROCEDURE", ""},
      {"start far past the end", 40, "PROCEDURE", ""},
      {"tab before the name stays", 10, "PROCEDURE\tInit;", "\tInit"},
      {"blank then tab: only the blank goes", 10, "PROCEDURE \tInit;", "\tInit"},
      {"tab then blank: cut at that blank", 10, "PROCEDURE\t Init;", "\t"},
      {"start in the middle of a line", 5, "  x Foo(a)", "Foo"},
      {"function text from start 1", 1, " Max(a, b", "Max"},
      // Window widths: Start + 50 characters, at most 60.
      {"start 1 keeps 51 characters", 1, letters70, letters70.substr(0, 51)},
      {"start 5 keeps 55 characters", 5, letters70, letters70.substr(4, 55)},
      {"start 10 keeps 60 characters", 10, "PROCEDURE" + letters70, letters70.substr(0, 60)},
      {"start 12 still keeps 60", 12, "  PROCEDURE" + letters70, letters70.substr(0, 60)},
      {"leading blanks count toward the window", 10, "PROCEDURE" + std::string(20, ' ') + letters70,
       letters70.substr(0, 40)},
  };
  for (const auto& test_case : cases) {
    const SourceLine line(test_case.line);
    EXPECT_EQ(ExtractRoutineName(test_case.start, line).str(), test_case.expected)
        << test_case.what;
  }
}

struct KeywordCase {
  const char* what;
  const char* text;
  const char* expected;
};

TEST(RemoveTypeKeywords, DeletesTheLeftmostWholeOccurrenceOfEachWord) {
  // The words are tried in the order "case", "of", "record", once each, and the search respects
  // case. "case case of of" loses its first "case" and then its first "of", which leaves " case
  // of". In the "offset" line the leftmost "of" lies inside the identifier, so it is kept and the
  // later whole word is not tried.
  const KeywordCase cases[] = {
      {"record after the colon", "  r: record", "  r: "},
      {"of in an array type", "  a: array[1..5] of byte;", "  a: array[1..5]  byte;"},
      {"variant tag", "  case tag: integer of", "   tag: integer "},
      {"each word once only", "case case of of", " case  of"},
      {"of first found inside an identifier keeps every of", "  offset: array[1..2] of byte",
       "  offset: array[1..2] of byte"},
      {"record first found inside an identifier", "  recordno: record", "  recordno: record"},
      {"case inside an identifier, record whole", "  showcase: record", "  showcase: "},
      {"capitalised words stay", "  Case t: Byte Of", "  Case t: Byte Of"},
      {"capital words stay", "  r: RECORD", "  r: RECORD"},
      {"delimited by punctuation", "x:(of)", "x:()"},
      {"no keyword", "  count: integer;", "  count: integer;"},
      {"empty text", "", ""},
  };
  for (const auto& test_case : cases) {
    SourceLine text(test_case.text);
    RemoveTypeKeywords(text);
    EXPECT_EQ(text.str(), test_case.expected) << test_case.what;
  }
}

// One call of NextDeclaredName: the name given and the text left.
struct Step {
  std::string name;
  // What remains for the next call, or "@" once the list is used up.
  std::string text;
};

struct ListCase {
  const char* what;
  std::string line;
  std::vector<Step> steps;
};

TEST(NextDeclaredName, TakesOneNameOffTheListPerCall) {
  // A comma is taken before the colon is considered, so a comma in an array bound or a set splits
  // the declaration there. Keywords are removed just on the path without a comma: "s: set of (a,
  // b);" keeps its "of" and gives "s:setof(a", while "case kind: shape of" gives "kind". A
  // remainder with neither comma nor colon, such as " 1..3] of real;", gives "@" for both name and
  // text.
  const std::vector<ListCase> cases = {
      {"three names",
       "  alpha, beta,gamma : integer;",
       {{"alpha", " beta,gamma : integer;"},
        {"beta", "gamma : integer;"},
        {"gamma", "@"},
        {"@", "@"}}},
      {"neither comma nor colon", "begin", {{"@", "@"}}},
      {"empty text", "", {{"@", "@"}}},
      {"list that begins with a comma", ", x: integer", {{"@", " x: integer"}, {"x", "@"}}},
      {"blanks only before the comma", "   , x: integer", {{"@", " x: integer"}}},
      {"two words without a comma come out as one",
       "  first second: integer;",
       {{"firstsecond", "@"}}},
      {"comma of a two-dimensional bound",
       "  m: array[1..2, 1..3] of real;",
       {{"m:array[1..2", " 1..3] of real;"}, {"@", "@"}}},
      {"first comma after the colon", "  s: set of (a, b);", {{"s:setof(a", " b);"}}},
      {"record after the colon", "  point: record", {{"point", "@"}}},
      {"array of", "  grid: array[1..9] of byte;", {{"grid", "@"}}},
      {"variant part with a tag", "  case kind: shape of", {{"kind", "@"}}},
      {"capitalised case stays part of the name", "  Case kind: shape Of", {{"Casekind", "@"}}},
      {"keyword inside the name is kept", "  ofs: word;", {{"ofs", "@"}}},
      {"tab is not a blank", "\tx: byte;", {{"\tx", "@"}}},
  };
  for (const auto& test_case : cases) {
    // Declared outside the call loop because each step must start from the text that the step
    // before it left.
    SourceLine text(test_case.line);
    for (size_t i = 0; i < test_case.steps.size(); ++i) {
      // The old content must be replaced even when the call takes no name.
      Name60 name = "stale";
      NextDeclaredName(name, text);
      EXPECT_EQ(name.str(), test_case.steps[i].name) << test_case.what << ", call " << i + 1;
      EXPECT_EQ(text.str(), test_case.steps[i].text) << test_case.what << ", call " << i + 1;
    }
  }
}

// `count` blanks and then `text`.
SourceLine AfterBlanks(size_t count, std::string_view text) {
  std::string line(count, ' ');
  line.append(text);
  return SourceLine(line);
}

TEST(NextDeclaredName, CutsAtSixtyCharactersBeforeRemovingBlanks) {
  // 55 leading blanks: only 5 characters of the name lie within the first 60.
  SourceLine last = AfterBlanks(55, "abcdefghij: integer;");
  Name60 name;
  NextDeclaredName(name, last);
  EXPECT_EQ(name.str(), "abcde");
  EXPECT_EQ(last.str(), "@");

  SourceLine listed = AfterBlanks(58, "abcd, e: byte;");
  // The comma stands at position 63. The name is cut to 58 blanks and "ab", but the text is
  // consumed up to the comma, so "cd" does not come back with the next name.
  NextDeclaredName(name, listed);
  EXPECT_EQ(name.str(), "ab");
  EXPECT_EQ(listed.str(), " e: byte;");

  // A name reaching no further than the 60th character is whole.
  SourceLine fits = AfterBlanks(50, "abcdefghij: integer;");
  // 50 blanks and 10 letters fill the 60 characters exactly.
  NextDeclaredName(name, fits);
  EXPECT_EQ(name.str(), "abcdefghij");

  // Nothing of the name within the first 60: the empty result becomes the sentinel.
  SourceLine beyond = AfterBlanks(60, "abc, d: byte;");
  // The cut leaves 60 blanks, and removing them empties the name. The text still moves past the
  // comma, so the next call can go on with "d".
  NextDeclaredName(name, beyond);
  EXPECT_EQ(name.str(), "@");
  EXPECT_EQ(beyond.str(), " d: byte;");
}

TEST(NextDeclaredName, KeepsSixtyCharactersOfALongName) {
  const std::string long_name(70, 'n');
  SourceLine text("  " + long_name + ": integer;");
  Name60 name;
  NextDeclaredName(name, text);
  // The two leading blanks take up 2 of the 60 characters before they are removed, which leaves 58
  // letters.
  EXPECT_EQ(name.str(), std::string(58, 'n'));
}

}  // namespace
}  // namespace listovane
