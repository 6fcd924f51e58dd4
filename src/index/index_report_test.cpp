/*
 * Compares the printed routine report byte for byte with the expected text, including line ends
 * and the closing form feed. A small fixture records routines, numbers them and prints into a
 * string; the tests then check the whole output or split it into lines to look at single columns.
 * Both output channels are covered, as are an empty index, a full one and entries without a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_view.h"
#include "index/routine_index.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

const std::string kTitleLine = " These are the procedures/functions detected in program \r\n";
// The right-aligned headings end at 5 + 15 = 20 and 20 + 30 = 50.
const std::string kHeaderLine = "Indx#     Procedures                     Functions\r\n";

constexpr RoutineKind kProcedure = RoutineKind::kProcedure;
constexpr RoutineKind kFunction = RoutineKind::kFunction;

// The index as the declaration pass leaves it: recorded, then numbered.
struct Table {
  RoutineIndex index;

  void Add(const std::string& name, RoutineKind kind) { index.Record(Name60(name), kind); }
  std::string Print(OutputChannel channel = OutputChannel::kPrinter) {
    // The report picks the column by the sign of the entry's number. Without this step the numbers
    // would all be 0 and procedures would land in the function column.
    index.NumberRoutines();
    StringSink sink;
    index.PrintReport(channel, sink);
    return sink.bytes();
  }
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  // Text after the last line end is dropped, so the form feed never counts as a line. The 2 steps
  // over the carriage return and line feed.
  for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(bytes.substr(from, end - from));
  }
  return lines;
}

TEST(PrintReport, HeaderLinesHaveTheirExactColumns) {
  EXPECT_EQ(kHeaderLine.size(), 52u);  // 50 characters and the line end
  // A zero-based position plus the length of the word gives the column, counted from 1, of its
  // last letter.
  EXPECT_EQ(kHeaderLine.find("Procedures") + 10, 20u);
  EXPECT_EQ(kHeaderLine.find("Functions") + 9, 50u);
}

TEST(PrintReport, ListsEachRoutineInTheColumnOfItsKind) {
  Table table;
  table.Add("INIT", kProcedure);
  table.Add("MAX", kFunction);
  table.Add("DONE", kProcedure);
  // A procedure row is the index in 3 characters, 2 blanks, the number in 3 and "- "; a function
  // row has its number in 30 characters straight after the index.
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1    1- INIT\r\n"
                                  "  2                             1- MAX\r\n"
                                  "  3    2- DONE\r\n"
                                  "\x0c");
}

TEST(PrintReport, NumbersEndAndNamesBeginInTheirColumns) {
  Table table;
  table.Add("INIT", kProcedure);
  table.Add("MAX", kFunction);
  const auto lines = Lines(table.Print());
  ASSERT_EQ(lines.size(), 4u);
  // Searching for "1-" passes over the index, which is followed by a blank. With a single digit,
  // the column where the match starts is also where the number ends.
  EXPECT_EQ(lines[2].find("1-") + 1, 8u);  // procedure number ends in column 8
  EXPECT_EQ(lines[2].find("INIT") + 1, 11u);
  EXPECT_EQ(lines[3].find("1-") + 1, 33u);  // function number ends in column 33
  EXPECT_EQ(lines[3].find("MAX") + 1, 36u);
}

TEST(PrintReport, NoRoutinesGivesTheHeadersOnly) {
  // The form feed depends on the channel alone, so even a report without entries ends its sheet.
  EXPECT_BYTES(Table().Print(), kTitleLine + kHeaderLine + "\x0c");
  EXPECT_BYTES(Table().Print(OutputChannel::kListingFile), kTitleLine + kHeaderLine);
}

TEST(PrintReport, AFullTableTakesTwoDigitIndexes) {
  Table table;
  for (int i = 1; i <= 20; ++i) {
    table.Add(std::string("R").append(std::to_string(i)), i % 2 ? kProcedure : kFunction);
  }
  const std::string out = table.Print();
  ASSERT_EQ(out.back(), '\x0c');
  const auto lines = Lines(out);
  // Two heading lines and 20 entries, so entry k stands in lines[k + 1]. Entry 19 is the tenth
  // procedure, and its two digits still end in column 8.
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[2], "  1    1- R1");
  EXPECT_EQ(lines[3], "  2                             1- R2");
  EXPECT_EQ(lines[10], "  9    5- R9");
  EXPECT_EQ(lines[11], " 10                             5- R10");
  EXPECT_EQ(lines[20], " 19   10- R19");
  EXPECT_EQ(lines[21], " 20                            10- R20");
}

TEST(PrintReport, FunctionsOnlyUseTheWideColumn) {
  Table table;
  table.Add("A", kFunction);
  table.Add("B", kFunction);
  table.Add("", kFunction);  // recorded without a name
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1                             1- A\r\n"
                                  "  2                             2- B\r\n"
                                  "  3                             3- \r\n"
                                  "\x0c");
}

TEST(PrintReport, AProcedureWithoutANameIsListedAsAFunction) {
  Table table;
  table.Add("P", kProcedure);
  table.Add("", kProcedure);
  table.Add("Q", kProcedure);
  // The nameless entry takes number 1 from the function count, so Q after it is procedure 2, not
  // 3.
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1    1- P\r\n"
                                  "  2                             1- \r\n"
                                  "  3    2- Q\r\n"
                                  "\x0c");
}

TEST(PrintReport, ListingFileGetsTheSameReportWithoutFormFeed) {
  Table table;
  // Sixty characters fill a Name60 completely, and the report prints the name uncut.
  const std::string long_name(60, 'L');
  table.Add(long_name, kProcedure);
  EXPECT_BYTES(table.Print(OutputChannel::kListingFile),
               kTitleLine + kHeaderLine + "  1    1- " + long_name + "\r\n");
}

}  // namespace
}  // namespace listovane
