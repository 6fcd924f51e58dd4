/*
 * Compares the printed index with its expected text, byte for byte or column by column. Table
 * collects names and signed numbers as the earlier passes would leave them, then prints into a
 * memory sink; Lines cuts that text up where a test looks at single rows. Rows for routines start
 * at element 2, after the title and the headers.
 */
#include "index/index_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

const std::string kTitleLine = " These are the procedures/functions detected in program \r\n";
// The widths add up to 50: 5 for the first word, then fields of 15 and 30 with their words
// right-aligned.
const std::string kHeaderLine = "Indx#     Procedures                     Functions\r\n";

struct Table {
  NameTable names{};
  RoutineNumberTable numbers{};
  uint8_t next = 1;

  // The sign of number picks the column. Add does not check the bound, so a table takes at most 20
  // routines.
  void Add(const std::string& name, int16_t number) {
    names[next - 1] = name;
    numbers[next - 1] = number;
    ++next;
  }
  std::string Print(OutputChannel channel = OutputChannel::kPrinter) const {
    StringSink sink;
    PrintIndex(next, channel, names, numbers, sink);
    return sink.bytes();
  }
};

// Splits at CR LF and drops whatever follows the last one. A printer report's closing form feed is
// therefore not in the result and has to be checked on the whole text.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
    lines.push_back(bytes.substr(from, end - from));
  }
  return lines;
}

// Checks the expected header text itself, without printing: a find result plus the word's length
// is the column, counted from 1, in which the word ends.
TEST(PrintIndex, HeaderLinesHaveTheirExactColumns) {
  EXPECT_EQ(kHeaderLine.size(), 52u);  // 50 characters and the line end
  EXPECT_EQ(kHeaderLine.find("Procedures") + 10, 20u);
  EXPECT_EQ(kHeaderLine.find("Functions") + 9, 50u);
}

TEST(PrintIndex, ListsEachRoutineInTheColumnOfItsKind) {
  Table table;
  table.Add("INIT", 1);
  table.Add("MAX", -1);
  table.Add("DONE", 2);
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1    1- INIT\r\n"
                                  "  2                             1- MAX\r\n"
                                  "  3    2- DONE\r\n"
                                  "\x0c");
}

TEST(PrintIndex, NumbersEndAndNamesBeginInTheirColumns) {
  Table table;
  table.Add("INIT", 1);
  table.Add("MAX", -1);
  const auto lines = Lines(table.Print());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].find("1-") + 1, 8u);  // procedure number ends in column 8
  // The number ends in column 8 and the separator takes 9 and 10, so the name begins in 11; for a
  // function, 33 leads to 36 in the same way.
  EXPECT_EQ(lines[2].find("INIT") + 1, 11u);
  EXPECT_EQ(lines[3].find("1-") + 1, 33u);  // function number ends in column 33
  EXPECT_EQ(lines[3].find("MAX") + 1, 36u);
}

TEST(PrintIndex, NoRoutinesGivesTheHeadersOnly) {
  EXPECT_BYTES(Table().Print(), kTitleLine + kHeaderLine + "\x0c");
  EXPECT_BYTES(Table().Print(OutputChannel::kListingFile), kTitleLine + kHeaderLine);
}

TEST(PrintIndex, AFullTableTakesTwoDigitIndexes) {
  Table table;
  for (int i = 1; i <= 20; ++i) {
    // Odd entries are procedures and even ones functions, so both kinds reach 10: entries 19 and
    // 20 each give (i + 1) / 2 = 10.
    const int16_t rank = static_cast<int16_t>((i + 1) / 2);
    table.Add(std::string("R").append(std::to_string(i)),
              i % 2 ? rank : static_cast<int16_t>(-rank));
  }
  const std::string out = table.Print();
  ASSERT_EQ(out.back(), '\x0c');
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[2], "  1    1- R1");
  EXPECT_EQ(lines[3], "  2                             1- R2");
  EXPECT_EQ(lines[10], "  9    5- R9");
  EXPECT_EQ(lines[11], " 10                             5- R10");
  EXPECT_EQ(lines[20], " 19   10- R19");
  EXPECT_EQ(lines[21], " 20                            10- R20");
}

TEST(PrintIndex, FunctionsOnlyUseTheWideColumn) {
  Table table;
  table.Add("A", -1);
  table.Add("B", -2);
  table.Add("", -3);  // recorded without a name
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1                             1- A\r\n"
                                  "  2                             2- B\r\n"
                                  "  3                             3- \r\n"
                                  "\x0c");
}

TEST(PrintIndex, CountsFromTheSignNotFromTheNumbers) {
  // The counters rank the routines; the stored magnitudes are not printed.
  Table table;
  table.Add("P", 7);
  table.Add("F", -9);
  table.Add("Q", 3);
  EXPECT_BYTES(table.Print(), kTitleLine + kHeaderLine +
                                  "  1    1- P\r\n"
                                  "  2                             1- F\r\n"
                                  "  3    2- Q\r\n"
                                  "\x0c");
}

TEST(PrintIndex, ListingFileGetsTheSameReportWithoutFormFeed) {
  Table table;
  // A name of the full 60 characters must come out uncut.
  const std::string long_name(60, 'L');
  table.Add(long_name, 1);
  EXPECT_BYTES(table.Print(OutputChannel::kListingFile),
               kTitleLine + kHeaderLine + "  1    1- " + long_name + "\r\n");
}

}  // namespace
}  // namespace listovane
