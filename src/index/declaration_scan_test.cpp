/*
 * Pins down which headings are recorded and how their signed lengths become numbers. The recording
 * tests feed lines of text through Index, which keeps both tables and the next free slot together,
 * so that consecutive headings fill consecutive slots. Most numbering tests put signed lengths
 * straight into a number table and convert it in one call; one test runs both passes in turn.
 * Slots count from 1 in the tested code, but from 0 in the arrays checked here.
 */
#include "index/declaration_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listovane {
namespace {

// The table as the declaration pass fills it.
struct Index {
  NameTable names{};
  RoutineNumberTable numbers{};
  uint8_t next = 1;

  void Scan(const std::string& line) {
    // The name slot is chosen before the call raises next, so a recorded heading moves only the
    // following Scan on. Nothing checks the bound here: a test may record at most 20 routines.
    RecordDeclaration(SourceLine(line), names[next - 1], next, numbers);
  }
};

struct HeadingCase {
  const char* what;
  std::string line;
  std::string name;
  // Positive for a procedure, negative for a function, 0 when the heading gave no name.
  int16_t signed_length;
};

TEST(RecordDeclaration, RecordsTheNameAndItsSignedLength) {
  // Longer than a name can be. The blank after the keyword uses up one of the characters taken, so
  // 60 leave 59 letters and 51 leave 50.
  const std::string letters70 =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";
  const std::vector<HeadingCase> cases = {
      {"procedure", "PROCEDURE Init;", "Init", 4},
      {"procedure with parameters", "  PROCEDURE Draw(x, y: integer);", "Draw", 4},
      {"blank before the parameter list", "PROCEDURE Draw (x: integer);", "Draw ", 5},
      {"both keywords: a procedure", "PROCEDURE Apply(FUNCTION f: real);", "Apply", 5},
      {"function named first, procedure still wins", "FUNCTION F; PROCEDURE P;", "P", 1},
      {"keyword inside a longer identifier", "  xPROCEDUREFoo;", "Foo", 3},
      {"keyword in a comment", "{ this PROCEDURE draws the box }", "draws", 5},
      {"procedure as the last word", "  PROCEDURE", "", 0},
      {"procedure then blanks only", "PROCEDURE   ", "", 0},
      {"function with parameters", "FUNCTION Max(a, b: integer): integer;", "Max", -3},
      {"function without parameters", "  FUNCTION Count: integer;", "Count", -5},
      {"function with a blank before its colon", "FUNCTION Count : integer;", "Count", -5},
      {"function without colon", "FUNCTION Count;", "", 0},
      {"function, colon before the keyword", "{ note: FUNCTION Foo }", "", 0},
      {"function, colon right after the keyword", "FUNCTION: integer", "", 0},
      {"function, one blank before the colon", "FUNCTION : integer", "", 0},
      {"long procedure name: 60 characters after the keyword", "PROCEDURE " + letters70 + ";",
       letters70.substr(0, 59), 59},
      {"long function name: 51 characters after the keyword",
       "FUNCTION " + letters70 + ": integer;", letters70.substr(0, 50), -50},
  };
  for (const auto& c : cases) {
    Index index;
    // No case expects 99, so a length of 0 must really have been written, and slot 2 is seen to
    // stay untouched.
    index.numbers.fill(99);
    index.Scan(c.line);
    EXPECT_EQ(index.next, 2) << c.what;
    EXPECT_EQ(index.names[0].str(), c.name) << c.what;
    EXPECT_EQ(index.numbers[0], c.signed_length) << c.what;
    EXPECT_EQ(index.numbers[1], 99) << c.what;
  }
}

TEST(RecordDeclaration, IgnoresLinesWithoutTheUpperCaseKeywords) {
  for (const char* line : {"procedure Init;", "Procedure Init;", "function Max: integer;",
                           "Function Max: integer;", "begin", ""}) {
    Index index;
    index.names[0] = "stale";
    index.numbers[0] = 7;
    index.Scan(line);
    EXPECT_EQ(index.next, 1) << line;
    EXPECT_EQ(index.names[0].str(), "stale") << line;
    EXPECT_EQ(index.numbers[0], 7) << line;
  }
}

TEST(RecordDeclaration, FillsTheNextFreeEntry) {
  Index index;
  index.Scan("PROCEDURE One;");
  // A line without a keyword takes no slot: next goes 1, 2, 2, 3.
  index.Scan("  x := 1;");
  index.Scan("FUNCTION Two: byte;");
  EXPECT_EQ(index.next, 3);
  EXPECT_EQ(index.names[0].str(), "One");
  EXPECT_EQ(index.names[1].str(), "Two");
  EXPECT_EQ(index.numbers[0], 3);
  EXPECT_EQ(index.numbers[1], -3);
}

TEST(NumberRoutines, CountsProceduresAndFunctionsSeparately) {
  Index index;
  for (const char* line : {"PROCEDURE Init;", "FUNCTION Max(a, b: integer): integer;",
                           "PROCEDURE Done;", "FUNCTION Min: integer;", "FUNCTION Avg: real;"}) {
    index.Scan(line);
  }
  NumberRoutines(index.next, index.numbers);
  const std::vector<int16_t> numbers(index.numbers.begin(), index.numbers.begin() + 5);
  EXPECT_EQ(numbers, (std::vector<int16_t>{1, -1, 2, -2, -3}));
}

struct NumberingCase {
  const char* what;
  std::vector<int16_t> lengths;
  std::vector<int16_t> numbers;
};

TEST(NumberRoutines, TurnsSignedLengthsIntoNumbers) {
  // Numbering works in place, so a 0 must turn negative before later functions count it. In 0, 3,
  // 0, -2, 4 the first 0 becomes -1, the second finds that one and becomes -2, and the -2 finds
  // both and becomes -3.
  const std::vector<NumberingCase> cases = {
      {"procedures only", {4, 9, 1}, {1, 2, 3}},
      {"functions only", {-4, -9, -1}, {-1, -2, -3}},
      {"empty names count as functions", {0, 3, 0, -2, 4}, {-1, 1, -2, -3, 2}},
      {"one empty name", {0}, {-1}},
  };
  for (const auto& c : cases) {
    RoutineNumberTable numbers{};
    numbers.fill(55);
    std::copy(c.lengths.begin(), c.lengths.end(), numbers.begin());
    NumberRoutines(static_cast<uint8_t>(c.lengths.size() + 1), numbers);
    const std::vector<int16_t> got(numbers.begin(), numbers.begin() + c.numbers.size());
    EXPECT_EQ(got, c.numbers) << c.what;
    EXPECT_EQ(numbers[c.lengths.size()], 55) << c.what << ": entries past the count stay";
  }
}

TEST(NumberRoutines, NumbersAFullTable) {
  RoutineNumberTable numbers{};
  for (int i = 0; i < kRoutineLimit; ++i) numbers[i] = static_cast<int16_t>(i % 2 ? -3 : 3);
  NumberRoutines(kRoutineLimit + 1, numbers);
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[1], -1);
  EXPECT_EQ(numbers[18], 10);
  EXPECT_EQ(numbers[19], -10);
}

TEST(NumberRoutines, NothingRecordedChangesNothing) {
  RoutineNumberTable numbers{};
  numbers.fill(12);
  // With next_routine at 1 the loop has no entry to visit, so even slot 1 keeps its filler.
  NumberRoutines(1, numbers);
  EXPECT_EQ(numbers[0], 12);
}

}  // namespace
}  // namespace listovane
