// The copy writer: every line with CR LF, bytes unchanged, and runs of empty lines cut
// to their first two by a counter that stops at 255.
#include "run/copy_writer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "case_names.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

// One row of the table: `lines` go to WriteCopyLine in order, `expected` is the whole copy, and
// `blank_run_after` is the counter after the last line. The counter goes on past the two lines
// written, so a row that ends in three empty lines expects 3.
struct CopyCase {
  const char* what;
  std::vector<std::string> lines;
  std::string expected;
  uint8_t blank_run_after;
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const CopyCase& test_case, std::ostream* os) { *os << test_case.what; }

class CopyWriterTable : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyWriterTable, WritesTheLines) {
  const CopyCase& test_case = GetParam();
  StringSink copy;
  uint8_t blank_run = 0;
  // One counter serves the whole row; a fresh one for each line would let every empty line
  // through.
  for (const std::string& line : test_case.lines) WriteCopyLine(line, blank_run, copy);
  EXPECT_BYTES(copy.bytes(), test_case.expected) << test_case.what;
  EXPECT_EQ(blank_run, test_case.blank_run_after) << test_case.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyWriterTable,
    ::testing::Values(
        CopyCase{"one line", {"x := 1;"}, "x := 1;\r\n", 0},
        CopyCase{"bytes pass unchanged",
                 {std::string("a\0b\x9B\xFF", 5)},
                 std::string("a\0b\x9B\xFF\r\n", 7),
                 0},
        CopyCase{"two empty lines are both written", {"", ""}, "\r\n\r\n", 2},
        CopyCase{
            "five empty lines give two", {"a", "", "", "", "", "", "b"}, "a\r\n\r\n\r\nb\r\n", 0},
        CopyCase{"a line of blanks is not empty and ends the run",
                 {"", "", "", "  ", "", "", ""},
                 "\r\n\r\n  \r\n\r\n\r\n",
                 3},
        CopyCase{
            "each run starts afresh", {"", "", "", "x", "", "", ""}, "\r\n\r\nx\r\n\r\n\r\n", 3}),
    listovane::testing::NameFrom<&CopyCase::what>());

// The counter reaches 255 at call 255 and stays there for the other 45. A counter that wrapped
// would end at 44 and write three more empty lines, at calls 256 to 258, where it would hold 0, 1
// and 2.
TEST(WriteCopyLine, LongRunStopsCountingAt255) {
  StringSink copy;
  uint8_t blank_run = 0;
  for (int i = 0; i < 300; ++i) WriteCopyLine("", blank_run, copy);
  EXPECT_BYTES(copy.bytes(), "\r\n\r\n");
  EXPECT_EQ(blank_run, 255);
  // The counter does not wrap round to 0, so the run goes on unwritten.
  WriteCopyLine("", blank_run, copy);
  EXPECT_EQ(blank_run, 255);
  EXPECT_BYTES(copy.bytes(), "\r\n\r\n");
  WriteCopyLine("end.", blank_run, copy);
  EXPECT_EQ(blank_run, 0);
  EXPECT_BYTES(copy.bytes(), "\r\n\r\nend.\r\n");
}

TEST(WriteCopyLine, FullLineWrittenWhole) {
  const std::string full(120, 'z');
  StringSink copy;
  // Starts as if within a run already being cut, so the test also shows that text resets the
  // counter before the limit is tested.
  uint8_t blank_run = 7;
  WriteCopyLine(full, blank_run, copy);
  EXPECT_BYTES(copy.bytes(), full + "\r\n");
  EXPECT_EQ(blank_run, 0);
}

}  // namespace
}  // namespace listovane
