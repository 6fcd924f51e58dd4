// Where the printed lines fall on the sheets: the top of form below each sheet's
// edge, the lines the perforation skip passes over on both sides of the tear, and
// lines that run past the last sheet.
#include "preview/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "preview/interpreter.h"
#include "preview/stream_reader.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each sheet as "sheet N, L lines:" and then "top TEXT" for each run, the top in
// lines of 1/6 in below the sheet's edge ("2" or, between lines, "1.5").
std::vector<std::string> Describe(std::string_view stream, int top_of_form) {
  const Document document = Interpret(stream, CommandSet::kEpsonFx, Encoding::kCp437);
  std::vector<std::string> out;
  int number = 0;
  for (const Sheet& sheet : LayOutSheets(document, top_of_form)) {
    out.push_back("sheet " + std::to_string(++number) + ", " + std::to_string(sheet.lines) +
                  " lines:");
    for (const PlacedRun& placed : sheet.runs) {
      std::string top = std::to_string(placed.top / kPositionsPerLine);
      if (placed.top % kPositionsPerLine != 0) top += ".5";
      out.push_back("  " + top + " " + Utf8(placed.run.text));
    }
  }
  return out;
}

// Lines numbered from 1, each ending in CR LF.
std::string Numbered(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out.append("L").append(std::to_string(i)).append("\r\n");
  return out;
}

const std::string kSkip =
    "\x1B"
    "CB\x1BN\x04"s;  // 66 lines, 4 skipped: 62 printed
const std::string kNoSkip =
    "\x1B"
    "CB"s;

struct PositionCase {
  const char* name;
  std::string stream;
  int top_of_form;
  std::vector<std::string> sheets;  // the first and last runs of each sheet, at most
};

void PrintTo(const PositionCase& test_case, std::ostream* os) { *os << test_case.name; }

class PaperPosition : public ::testing::TestWithParam<PositionCase> {};

// Only the first two and the last run of each sheet are compared: the lines in
// between follow one another.
std::vector<std::string> Ends(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::vector<std::string> sheet;
  const auto flush = [&] {
    for (size_t i = 0; i < sheet.size(); ++i) {
      if (i < 3 || i + 1 == sheet.size()) out.push_back(sheet[i]);
    }
    sheet.clear();
  };
  for (const std::string& line : lines) {
    if (line.starts_with("sheet")) flush();
    sheet.push_back(line);
  }
  flush();
  return out;
}

TEST_P(PaperPosition, FirstAndLastLinesOfEachSheet) {
  EXPECT_EQ(Ends(Describe(GetParam().stream, GetParam().top_of_form)), GetParam().sheets);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, PaperPosition,
    ::testing::Values(
        // 62 lines a form: the skipped four are the last two of sheet 1 and the
        // first two of sheet 2.
        PositionCase{"SkipStraddlesThePerforation",
                     kSkip + Numbered(1, 63),
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "  2 L1", "  3 L2", "  63 L62",
                      "sheet 2, 66 lines:", "  2 L63"}},
        // Without the skip the form's last two lines lie below the perforation.
        PositionCase{"WithoutTheSkipTheLastLinesPassTheTear",
                     kNoSkip + Numbered(1, 67),
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "  2 L1", "  3 L2", "  65 L64",
                      "sheet 2, 66 lines:", "  0 L65", "  1 L66", "  2 L67"}},
        PositionCase{"AtTheEdgeWithTheSkip",
                     kSkip + Numbered(1, 63),
                     0,
                     {"sheet 1, 66 lines:", "  0 L1", "  1 L2", "  61 L62",
                      "sheet 2, 66 lines:", "  0 L63"}},
        PositionCase{"AtTheEdgeWithoutTheSkip",
                     kNoSkip + Numbered(1, 67),
                     0,
                     {"sheet 1, 66 lines:", "  0 L1", "  1 L2", "  65 L66",
                      "sheet 2, 66 lines:", "  0 L67"}},
        // A form feed goes to the next top of form, two lines into the next sheet.
        PositionCase{"FormFeed",
                     kSkip + "a\r\n\x0C"
                             "b\r\n",
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "  2 a", "sheet 2, 66 lines:", "  2 b"}},
        // The last form's last lines need a sheet of their own.
        PositionCase{"PastTheLastSheet",
                     kNoSkip + Repeat("\n", 65) + "z",
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "sheet 2, 66 lines:", "  1 z"}},
        // Shorter forms give shorter sheets; 1/4 in falls between two lines.
        PositionCase{
            "ShortFormsAndAQuarterInch",
            "\x1B"
            "C\x03"
            "a\r\nb\r\nc\r\nd"s,
            30,
            {"sheet 1, 3 lines:", "  1.5 a", "  2.5 b", "sheet 2, 3 lines:", "  0.5 c", "  1.5 d"}},
        // Blank forms at the end are not shown: the lines past the last printed form
        // go onto a sheet of its length, not of the blank forms' length.
        PositionCase{"PastTheLastSheetBeforeTrailingBlankForms",
                     kNoSkip + Numbered(1, 65) +
                         "\x1B"
                         "C\x05\x0C\x0C",
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "  2 L1", "  3 L2", "  65 L64",
                      "sheet 2, 66 lines:", "  0 L65"}},
        // Printing after them keeps the blank forms, and those lines fall onto the first.
        PositionCase{"IntoBlankFormsThatPrintingFollows",
                     kNoSkip + Numbered(1, 65) +
                         "\x1B"
                         "C\x05\x0C"
                         "x\r\n",
                     kDefaultTopOfForm,
                     {"sheet 1, 66 lines:", "  2 L1", "  3 L2", "  65 L64",
                      "sheet 2, 5 lines:", "  0 L65", "sheet 3, 5 lines:", "  2 x"}}),
    listovane::testing::NameFrom<&PositionCase::name>());

// Records, for each sheet, how many bytes of the stream had been read when it came.
class ReadWhenTaken : public SheetSink {
 public:
  explicit ReadWhenTaken(const size_t& read) : read_(read) {}
  void TakeSheet(const Sheet& sheet) override {
    taken.push_back(std::to_string(read_) + ": " + std::to_string(sheet.runs.size()) + " runs");
  }
  std::vector<std::string> taken;

 private:
  const size_t& read_;
};

// Each sheet goes out as soon as nothing more can land on it: a printed form when the
// next begins, blank forms only when printing follows them.
TEST(SheetLayout, SheetsGoOutWhileTheStreamIsRead) {
  const std::string stream =
      "a\x0C"
      "b\r\nc\x0C\x0C\x0C"
      "d\x0C\x0C"s;
  size_t read = 0;
  StreamReader in([&](char* buffer, size_t size) {
    if (read == stream.size() || size == 0) return size_t{0};
    buffer[0] = stream[read++];  // a byte at a time
    return size_t{1};
  });
  ReadWhenTaken sink(read);
  SheetLayout layout(kDefaultTopOfForm, sink);
  Interpret(in, CommandSet::kEpsonFx, Encoding::kCp437, layout);
  layout.Finish();
  // The head reads four bytes ahead (a UTF-8 sequence may begin). The first sheet goes
  // out at the first form feed, the second at the one after "c"; the blank forms that
  // follow wait until the form of "d" is done, and those after "d" are never shown.
  EXPECT_EQ(sink.taken, (std::vector<std::string>{"5: 1 runs", "10: 2 runs", "12: 0 runs",
                                                  "12: 0 runs", "12: 1 runs"}));
}

TEST(PaperPosition, AnEmptyStreamIsOneBlankSheet) {
  EXPECT_EQ(Describe("", kDefaultTopOfForm), std::vector<std::string>{"sheet 1, 66 lines:"});
}

}  // namespace
}  // namespace listovane::preview
