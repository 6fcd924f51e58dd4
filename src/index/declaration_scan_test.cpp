/*
 * Runs Pascal source lines through the routine index and checks which names, kinds and numbers
 * come out. One helper records a list of lines in a fresh index; the other numbers that index and
 * collects the results. This is the order the index needs: names can be read as soon as they are
 * recorded, but numbers only after the numbering step. The last test skips the lines and records
 * its entries directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/routine_index.h"

namespace listovane {
namespace {

// The index as the declaration pass fills it, one line at a time.
RoutineIndex Scanned(const std::vector<std::string>& lines) {
  RoutineIndex index;
  // At most kRoutineLimit of the lines may hold a keyword, because each recording needs a free
  // entry.
  for (const std::string& line : lines) index.RecordDeclaration(SourceLine(line));
  return index;
}

// The numbers of every entry, after numbering.
std::vector<int16_t> Numbers(RoutineIndex& index) {
  // Until this call each number is still 0; numbering derives them from the signed lengths kept
  // while recording.
  index.NumberRoutines();
  std::vector<int16_t> numbers;
  for (int k = 1; k <= index.count(); ++k) numbers.push_back(index.number(k));
  return numbers;
}

struct HeadingCase {
  const char* what;
  std::string line;
  std::string name;
  int16_t number;  // alone in the index: 1 for a procedure, -1 for a function
};

TEST(RecordDeclaration, RecordsTheNameAndItsKind) {
  const std::string letters70 =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";
  // The function cases turn on the first colon of the line. In the Max heading the keyword ends at
  // column 8 and the colon stands at 18, so the 9 characters " Max(a, b" are searched for the
  // name. Without a colon, or with one before the keyword, the count is zero or negative: in "{
  // note: FUNCTION Foo }" it is 7 - 17 = -10. The stretch then stays empty, yet an entry is still
  // recorded, with an empty name.
  const std::vector<HeadingCase> cases = {
      {"procedure", "PROCEDURE Init;", "Init", 1},
      {"procedure with parameters", "  PROCEDURE Draw(x, y: integer);", "Draw", 1},
      {"blank before the parameter list", "PROCEDURE Draw (x: integer);", "Draw ", 1},
      {"both keywords: a procedure", "PROCEDURE Apply(FUNCTION f: real);", "Apply", 1},
      {"function named first, procedure still wins", "FUNCTION F; PROCEDURE P;", "P", 1},
      {"keyword inside a longer identifier", "  xPROCEDUREFoo;", "Foo", 1},
      {"keyword in a comment", "{ this PROCEDURE draws the box }", "draws", 1},
      // A procedure without a name is numbered as a function.
      {"procedure as the last word", "  PROCEDURE", "", -1},
      {"procedure then blanks only", "PROCEDURE   ", "", -1},
      {"function with parameters", "FUNCTION Max(a, b: integer): integer;", "Max", -1},
      {"function without parameters", "  FUNCTION Count: integer;", "Count", -1},
      {"function with a blank before its colon", "FUNCTION Count : integer;", "Count", -1},
      {"function without colon", "FUNCTION Count;", "", -1},
      {"function, colon before the keyword", "{ note: FUNCTION Foo }", "", -1},
      {"function, colon right after the keyword", "FUNCTION: integer", "", -1},
      {"function, one blank before the colon", "FUNCTION : integer", "", -1},
      {"long procedure name: 60 characters after the keyword", "PROCEDURE " + letters70 + ";",
       letters70.substr(0, 59), 1},
      {"long function name: 51 characters after the keyword",
       "FUNCTION " + letters70 + ": integer;", letters70.substr(0, 50), -1},
  };
  for (const auto& test_case : cases) {
    // A named variable is needed here, since Numbers takes a non-const reference and changes the
    // index.
    RoutineIndex index = Scanned({test_case.line});
    EXPECT_EQ(index.count(), 1) << test_case.what;
    EXPECT_EQ(index.name(1).str(), test_case.name) << test_case.what;
    EXPECT_EQ(Numbers(index), std::vector<int16_t>{test_case.number}) << test_case.what;
  }
}

TEST(RecordDeclaration, IgnoresLinesWithoutTheUpperCaseKeywords) {
  for (const char* line : {"procedure Init;", "Procedure Init;", "function Max: integer;",
                           "Function Max: integer;", "begin", ""}) {
    RoutineIndex index = Scanned({line});
    EXPECT_EQ(index.count(), 0) << line;
  }
}

TEST(RecordDeclaration, FillsTheNextFreeEntryUpToTheLimit) {
  // The middle line holds no keyword and takes no entry, so Two becomes entry 2 and not 3.
  RoutineIndex index = Scanned({"PROCEDURE One;", "  x := 1;", "FUNCTION Two: byte;"});
  EXPECT_EQ(index.count(), 2);
  EXPECT_EQ(index.name(1).str(), "One");
  EXPECT_EQ(index.name(2).str(), "Two");
  EXPECT_FALSE(index.full());
  // Two entries exist already, so 18 more bring the index to exactly 20, the last state in which
  // recording was still allowed.
  for (int k = 3; k <= kRoutineLimit; ++k) index.RecordDeclaration(SourceLine("PROCEDURE P;"));
  EXPECT_TRUE(index.full());
  EXPECT_EQ(index.count(), kRoutineLimit);
}

struct NumberingCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<int16_t> numbers;
};

TEST(NumberRoutines, CountsProceduresAndFunctionsSeparately) {
  // The names differ in length because only the sign of a recorded length may matter. In the last
  // case the lengths are 0, 3, 0, -2 and 4: the three that are not positive become -1, -2 and -3,
  // the other two 1 and 2.
  const std::vector<NumberingCase> cases = {
      {"nothing recorded", {}, {}},
      {"procedures only", {"PROCEDURE A;", "PROCEDURE Bb;", "PROCEDURE C;"}, {1, 2, 3}},
      {"functions only", {"FUNCTION A: byte;", "FUNCTION Bb: byte;"}, {-1, -2}},
      {"mixed",
       {"PROCEDURE Init;", "FUNCTION Max(a, b: integer): integer;", "PROCEDURE Done;",
        "FUNCTION Min: integer;", "FUNCTION Avg: real;"},
       {1, -1, 2, -2, -3}},
      {"empty names count as functions",
       {"PROCEDURE", "PROCEDURE Abc;", "FUNCTION;", "FUNCTION Xy: byte;", "PROCEDURE Abcd;"},
       {-1, 1, -2, -3, 2}},
  };
  for (const auto& test_case : cases) {
    RoutineIndex index = Scanned(test_case.lines);
    EXPECT_EQ(Numbers(index), test_case.numbers) << test_case.what;
  }
}

TEST(NumberRoutines, NumbersAFullTable) {
  RoutineIndex index;
  for (int i = 0; i < kRoutineLimit; ++i) {
    // Even positions are procedures and odd ones functions, ten of each, so positions 18 and 19
    // hold the tenth of their kind.
    index.Record("Abc", i % 2 ? RoutineKind::kFunction : RoutineKind::kProcedure);
  }
  const std::vector<int16_t> numbers = Numbers(index);
  // Stops the test on a wrong size, as the lines below read up to element 19.
  ASSERT_EQ(numbers.size(), static_cast<size_t>(kRoutineLimit));
  EXPECT_EQ(numbers[0], 1);
  EXPECT_EQ(numbers[1], -1);
  EXPECT_EQ(numbers[18], 10);
  EXPECT_EQ(numbers[19], -10);
  // Numbering again gives the same numbers.
  EXPECT_EQ(Numbers(index), numbers);
}

}  // namespace
}  // namespace listovane
