// Where the head puts the text: the set-up strings, tab stops, margins, the wrap at
// the right margin, carriage return, line and form feed, the perforation skip and
// justification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "preview/testing_runs.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using testing::Runs;

// Bytes 80 to 9F act as control codes under this set, so a case can write 8A for a line feed, and
// a feed also returns the head to the left margin.
const CommandSet kFx = CommandSet::kEpsonFx;
// ESC goes to IbmEscape under this set: margins come as a column pair by ESC X, and a feed without
// a carriage return keeps the column.
const CommandSet kIbm = CommandSet::kIbm;

// The set-up strings of profiles 1 and 3, each with its line end: after them the
// head stands on line 2.
const std::string kFxSetup =
    "\x1B@\x1B"
    "CB\x1BN\x04\x1Bl\x02\r\n\x1B"
    "DF\x00\r\n"s;
// DC2 clears both condensed and elite on this set, so the string starts in pica. ESC X 02 P gives
// columns 2 and 80 (P is 50 hex), which IbmEscape passes on as SetMargins(1, 80). The literal is
// cut after an escape byte wherever a hex digit such as C or D follows, since \x would swallow it,
// and the closing s keeps the zero byte that ends the tab list.
const std::string kIbmSetup =
    "\x12\x1B"
    "CB\x1BN\x04\x1BX\x02P\r\n\x1B"
    "DF\x00\r\n"s;

// A count of zero or less gives an empty string. Callers mostly ask for one character or line more
// than fits, so that the last one shows where the overflow lands.
std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One stream and the runs expected from it. A new case needs no code of its own, just an entry in
// one of the suites below.
struct LayoutCase {
  // NameFrom turns this into the test's name, so it must hold letters and digits without spaces
  // and be unique within its suite.
  const char* name;
  CommandSet set;
  // A string and not a char pointer, so that zero bytes can be part of the stream. A literal that
  // holds one needs the s suffix, or it would be cut off at that byte.
  std::string bytes;
  // In "1:2 @24 w12 pica - ab" the page counts from 1 and the line from 0; then come the left edge
  // and the cell width in positions, 120 to the inch, the pitch, the styles (- for none, W for
  // double width) and the text. A pica cell is 12 positions, elite 10, condensed 7, and an
  // 80-column line is 960.
  std::vector<std::string> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const LayoutCase& test_case, std::ostream* os) { *os << test_case.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// The whole list is compared, so an extra, missing or reordered run fails as surely as a misplaced
// one. Text split into two runs fails too, even where its characters stand in the right places.
TEST_P(Layout, PlacesTheText) {
  EXPECT_EQ(Runs(GetParam().bytes, GetParam().set), GetParam().runs);
}

// Tab stops count from the left margin on both sets: the IBM text begins at 12, so its stop at
// column 70 is 12 + 70 * 12 = 852. In the annotation case ESC SI brings condensed cells of 7
// without moving the stop, which was fixed in pica.
INSTANTIATE_TEST_SUITE_P(
    SetupStrings, Layout,
    ::testing::Values(
        // ESC l 2: two pica columns blank.
        LayoutCase{"FxTextBeginsAtTheMargin", kFx, kFxSetup + "ab", {"1:2 @24 w12 pica - ab"}},
        // The stop at column 70 from the margin: 24 + 70 * 12 = 864.
        LayoutCase{"FxAnnotationAtTheTabStop",
                   kFx,
                   kFxSetup + "begin\t\x1B\x0F{begin= 1}\x1BP\x12\r\n",
                   {"1:2 @24 w12 pica - begin", "1:2 @864 w7 condensed - {begin= 1}"}},
        // ESC X 2 80: printing begins at column 2, so one column is blank.
        LayoutCase{"IbmTextBeginsAtColumnTwo",
                   kIbm,
                   kIbmSetup + "begin\tx",
                   {"1:2 @12 w12 pica - begin", "1:2 @852 w12 pica - x"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

INSTANTIATE_TEST_SUITE_P(
    TabStops, Layout,
    ::testing::Values(LayoutCase{"DefaultStopsEveryEightColumns",
                                 kFx,
                                 "a\tb\tc",
                                 {"1:0 @0 w12 pica - a", "1:0 @96 w12 pica - b",
                                  "1:0 @192 w12 pica - c"}},
                      LayoutCase{"NextStopRightOfThePosition",
                                 kFx,
                                 "abcdefghij\tk",
                                 {"1:0 @0 w12 pica - abcdefghij", "1:0 @192 w12 pica - k"}},
                      // Set in elite (10 columns of 10), used in pica: the stop stays at 100.
                      LayoutCase{"StopsInThePitchWhenSet",
                                 kFx,
                                 "\x1BM\x1B"
                                 "D\x0A\x00\x1BPa\tb"s,
                                 {"1:0 @0 w12 pica - a", "1:0 @100 w12 pica - b"}},
                      // 5 after 10 ends the list; the second tab finds no stop and is ignored.
                      LayoutCase{"ListEndsAtASmallerValue",
                                 kFx,
                                 "\x1B"
                                 "D\x0A\x05"
                                 "a\tb\tc",
                                 {"1:0 @0 w12 pica - a", "1:0 @120 w12 pica - bc"}},
                      LayoutCase{"EscDNulClearsAllStops",
                                 kFx,
                                 "\x1B"
                                 "D\x00"
                                 "a\tb"s,
                                 {"1:0 @0 w12 pica - ab"}},
                      // Margin at 60, the stop 10 columns further: 180.
                      LayoutCase{"StopsCountFromTheLeftMargin",
                                 kFx,
                                 "\x1Bl\x05\x1B"
                                 "D\x0A\x00\ta"s,
                                 {"1:0 @180 w12 pica - a"}},
                      // The stop at 144 lies past the right margin at 120.
                      LayoutCase{"StopPastTheRightMarginIgnored",
                                 kFx,
                                 "\x1BQ\x0A\x1B"
                                 "D\x0C\x00"
                                 "a\tb"s,
                                 {"1:0 @0 w12 pica - ab"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

// Margins are kept as positions, not columns: 5 elite columns make 50, and pica text still begins
// there. For ESC X 5 10 the range 48 to 120 holds six cells; 0 and 12 then keep the 48 and move
// the right edge to 144, which makes eight. In the case without room the P is the parameter, 80
// columns or 960, which is the right edge itself, so the command is dropped and the text stays at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Margins, Layout,
    ::testing::Values(LayoutCase{"LeftMarginStaysWhenThePitchChanges",
                                 kFx,
                                 "\x1BM\x1Bl\x05\x1BPa\rb",
                                 {"1:0 @50 w12 pica - a", "1:0 @50 w12 pica - b"}},
                      LayoutCase{"RightMarginAfterColumnFive",
                                 kFx,
                                 "\x1BQ\x05"
                                 "abcdef",
                                 {"1:0 @0 w12 pica - abcde", "1:1 @0 w12 pica - f"}},
                      // Columns 5 to 10: from 48 to 120.
                      LayoutCase{"IbmMarginsFromColumnToColumn",
                                 kIbm,
                                 "\x1BX\x05\x0A"
                                 "abcdefg",
                                 {"1:0 @48 w12 pica - abcdef", "1:1 @48 w12 pica - g"}},
                      LayoutCase{"IbmZeroKeepsAMargin",
                                 kIbm,
                                 "\x1BX\x05\x0A\x1BX\x00\x0C"
                                 "abcdefghi"s,
                                 {"1:0 @48 w12 pica - abcdefgh", "1:1 @48 w12 pica - i"}},
                      LayoutCase{
                          "MarginLeavingNoRoomIgnored", kFx, "\x1BlPa", {"1:0 @0 w12 pica - a"}},
                      LayoutCase{"ResetClearsMarginsAndStyles",
                                 kFx,
                                 "\x1Bl\x05\x1B\x45\x1B@a",
                                 {"1:0 @0 w12 pica - a"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

INSTANTIATE_TEST_SUITE_P(
    Wrap, Layout,
    ::testing::Values(LayoutCase{"EightyPicaColumns",
                                 kFx,
                                 Repeat("x", 81),
                                 {"1:0 @0 w12 pica - " + Repeat("x", 80), "1:1 @0 w12 pica - x"}},
                      // From 24 to 960: 78 columns; the next line begins at the margin again.
                      LayoutCase{"AfterTheSetup",
                                 kFx,
                                 kFxSetup + Repeat("y", 79),
                                 {"1:2 @24 w12 pica - " + Repeat("y", 78), "1:3 @24 w12 pica - y"}},
                      LayoutCase{
                          "OneHundredThirtySevenCondensed",
                          kFx,
                          "\x0F" + Repeat("c", 138),
                          {"1:0 @0 w7 condensed - " + Repeat("c", 137), "1:1 @0 w7 condensed - c"}},
                      // The wrap's line feed ends SO's double width like any line end.
                      LayoutCase{"EndsWideOn",
                                 kFx,
                                 "\x0E" + Repeat("W", 41),
                                 {"1:0 @0 w24 pica W " + Repeat("W", 40), "1:1 @0 w12 pica - W"}},
                      LayoutCase{"EscWLastsOverLineEnds",
                                 kFx,
                                 "\x1BW1ab\r\nc",
                                 {"1:0 @0 w24 pica W ab", "1:1 @0 w24 pica W c"}},
                      LayoutCase{"AtTheFootOfTheForm",
                                 kFx,
                                 "\x1B"
                                 "C\x03\n\n" +
                                     Repeat("z", 81),
                                 {"1:2 @0 w12 pica - " + Repeat("z", 80), "2:0 @0 w12 pica - z"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

INSTANTIATE_TEST_SUITE_P(
    LineEnds, Layout,
    ::testing::Values(LayoutCase{"CarriageReturnToTheMargin",
                                 kFx,
                                 "\x1Bl\x02"
                                 "abc\rd",
                                 {"1:0 @24 w12 pica - abc", "1:0 @24 w12 pica - d"}},
                      LayoutCase{"FormFeedToTheNextForm",
                                 kFx,
                                 "a\r\x0C"
                                 "b",
                                 {"1:0 @0 w12 pica - a", "2:0 @0 w12 pica - b"}},
                      LayoutCase{"FormFeedAtTopOfFormFeedsABlankForm",
                                 kFx,
                                 "a\r\x0C\x0C"
                                 "b",
                                 {"1:0 @0 w12 pica - a", "3:0 @0 w12 pica - b"}},
                      LayoutCase{"BackspaceOneCell",
                                 kFx,
                                 "ab\x08_",
                                 {"1:0 @0 w12 pica - ab", "1:0 @12 w12 pica - _"}},
                      LayoutCase{"FormLengthSetMidFormStartsAForm",
                                 kFx,
                                 "a\r\n\x1B"
                                 "C\x0A"
                                 "b",
                                 {"1:0 @0 w12 pica - a", "2:0 @0 w12 pica - b"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

// A line feed and a form feed in the middle of a line: on the Epson set the next
// character stands at the left margin (here column 2, or 0 without one), on the IBM
// set in the column where the head stood.
INSTANTIATE_TEST_SUITE_P(
    FeedsMidLine, Layout,
    ::testing::Values(LayoutCase{"FxLineFeedToTheMargin",
                                 kFx,
                                 "\x1Bl\x02"
                                 "abc\nd",
                                 {"1:0 @24 w12 pica - abc", "1:1 @24 w12 pica - d"}},
                      LayoutCase{"FxFormFeedToTheMargin",
                                 kFx,
                                 "\x1Bl\x02"
                                 "abc\x0C"
                                 "d",
                                 {"1:0 @24 w12 pica - abc", "2:0 @24 w12 pica - d"}},
                      LayoutCase{"MxLineFeedToColumnZero",
                                 CommandSet::kEpsonMx,
                                 "abc\nd",
                                 {"1:0 @0 w12 pica - abc", "1:1 @0 w12 pica - d"}},
                      LayoutCase{"PanasonicFormFeedToTheMargin",
                                 CommandSet::kPanasonic,
                                 "\x1Bl\x01"
                                 "abc\x0C"
                                 "d",
                                 {"1:0 @12 w12 pica - abc", "2:0 @12 w12 pica - d"}},
                      // 8A, the line feed as an 8-bit control code, does the same.
                      LayoutCase{"FxHighLineFeedToTheMargin",
                                 kFx,
                                 "abc\x8A"
                                 "d",
                                 {"1:0 @0 w12 pica - abc", "1:1 @0 w12 pica - d"}},
                      LayoutCase{"IbmLineFeedKeepsTheColumn",
                                 kIbm,
                                 "abc\nd",
                                 {"1:0 @0 w12 pica - abc", "1:1 @36 w12 pica - d"}},
                      LayoutCase{"IbmFormFeedKeepsTheColumn",
                                 kIbm,
                                 "abc\x0C"
                                 "d",
                                 {"1:0 @0 w12 pica - abc", "2:0 @36 w12 pica - d"}},
                      LayoutCase{"OkidataLineFeedKeepsTheColumn",
                                 CommandSet::kOkidata,
                                 "\x1BX\x03P"
                                 "ab\nd",
                                 {"1:0 @24 w12 pica - ab", "1:1 @48 w12 pica - d"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

// A line is shifted as a whole by its unused room, so its width must be known before it is placed.
// ESC a given after text has been printed waits for the next line, hence the closing ESC a 0 does
// not undo the centring of "ab". One pica character gives (960 - 12) / 2 = 474, and the Panasonic
// title lands at its margin plus the shift, 24 + 408 = 432.
INSTANTIATE_TEST_SUITE_P(
    Justification, Layout,
    ::testing::Values(
        // (960 - 24) / 2 = 468; the next line is left again.
        LayoutCase{"CentredWhileTheLineIsPrinted",
                   kFx,
                   "\x1B"
                   "a\x01"
                   "ab\x1B"
                   "a\x00\r\nx"s,
                   {"1:0 @468 w12 pica - ab", "1:1 @0 w12 pica - x"}},
        LayoutCase{"RightToTheMargin",
                   kFx,
                   "\x1B"
                   "a2ab\r\n",
                   {"1:0 @936 w12 pica - ab"}},
        LayoutCase{"GivenMidLineItWaitsForTheNextLine",
                   kFx,
                   "ab\x1B"
                   "a1c\r\nd",
                   {"1:0 @0 w12 pica - abc", "1:1 @474 w12 pica - d"}},
        // After the set-up: from 24, five wide cells end at 144; (960 - 144) / 2 = 408.
        LayoutCase{"PanasonicTitleBetweenTheMargins",
                   CommandSet::kPanasonic,
                   "\x9B@\x9B"
                   "CB\x9BN\x04\x9Bl\x02\r\n\x1B"
                   "DF\x00\r\n"
                   "\x0E\x1B"
                   "a\x01"
                   "Demo;\x1B"
                   "a\x00\r\n"s,
                   {"1:2 @432 w24 pica W Demo;"}}),
    listovane::testing::NameFrom<&LayoutCase::name>());

// Goes through the Interpret overload that drops trailing blank forms, so the page counts below
// leave those out. Code page 437 keeps high bytes from being taken for UTF-8 sequences.
std::vector<Page> Pages(std::string_view bytes, CommandSet set = kFx) {
  return Interpret(bytes, set, Encoding::kCp437).pages;
}

// B is 42 hex, a form of 66 lines, and ESC N 4 keeps the last four free: 66 - 4 = 62. The 63rd
// line must then open the next page.
TEST(PerforationSkip, SixtyTwoLinesThenTheNextForm) {
  const std::vector<Page> pages = Pages(
      "\x1B"
      "CB\x1BN\x04" +
      Repeat("a\r\n", 63));
  // The sizes are asserted, not just expected, because the lines after them index into the vectors
  // and would read out of bounds if a page or run were absent.
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].runs.size(), 62u);
  // Lines count from 0, so the 62nd line is number 61.
  EXPECT_EQ(pages[0].runs.back().line, 61);
  ASSERT_EQ(pages[1].runs.size(), 1u);
  EXPECT_EQ(pages[1].runs[0].line, 0);
}

// Three ways to have no skip: never setting it, cancelling it by ESC O, and setting the form
// length again, which clears it as well. The 67th line is the first on the second page in all
// three.
TEST(PerforationSkip, WithoutItAllSixtySixLines) {
  for (const std::string& setup : {"\x1B"
                                   "CB"s,
                                   "\x1B"
                                   "CB\x1BN\x04\x1BO"s,
                                   "\x1B"
                                   "CB\x1BN\x04\x1B"
                                   "CB"s}) {
    const std::vector<Page> pages = Pages(setup + Repeat("a\r\n", 67));
    ASSERT_EQ(pages.size(), 2u) << testing::Describe(1, pages[0].runs[0]);
    EXPECT_EQ(pages[0].runs.size(), 66u);
    EXPECT_EQ(pages[1].runs.size(), 1u);
  }
}

// Four lines skipped on a form of four would leave nowhere to print. The skip is refused and the
// form length stays, so four of the five lines fill the first page and the fifth goes to the
// second.
TEST(PerforationSkip, SkipNotShorterThanTheFormIgnored) {
  const std::vector<Page> pages = Pages(
      "\x1B"
      "C\x04\x1BN\x04" +
      Repeat("a\r\n", 5));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].runs.size(), 4u);
  EXPECT_EQ(pages[0].lines, 4);
}

// A zero after ESC C means that the length follows in inches: 2 in at six lines to the inch is 12
// lines, and the 13th line starts a new page.
TEST(FormLength, InInches) {
  const std::vector<Page> pages = Pages(
      "\x1B"
      "C\x00\x02"s +
      Repeat("a\r\n", 13));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines, 12);
  EXPECT_EQ(pages[0].runs.size(), 12u);
  // The length set once carries over to the forms that follow.
  EXPECT_EQ(pages[1].lines, 12);
}

// A refused length leaves the default in force instead of being clamped to the nearest allowed
// one. Here 80 hex asks for 128 lines.
TEST(FormLength, OutOfRangeIgnored) {
  EXPECT_EQ(Pages("\x1B"
                  "C\x80"
                  "a")
                .front()
                .lines,
            kDefaultFormLines);
  // The same in inches: 17 hex is 23 in, which would be 138 lines.
  EXPECT_EQ(Pages("\x1B"
                  "C\x00\x17"s +
                  "a")
                .front()
                .lines,
            kDefaultFormLines);
}

// The head hands over blank forms too; Interpret removes them from the end until it meets a page
// with runs.
TEST(Pages, BlankFormsOnlyBetweenPrinting) {
  EXPECT_EQ(Pages("a\x0C").size(), 1u);
  // Two blank forms trail here, the one the line feeds moved through and the one after the second
  // form feed, and both go.
  EXPECT_EQ(Pages("a\x0C\n\n\x0C").size(), 1u);
  // An empty stream still gives one page, since the trimming stops at the last one left.
  EXPECT_EQ(Pages("").size(), 1u);
  // The blank form stays when printing follows it, so that the page numbers match the paper.
  const std::vector<Page> pages = Pages(
      "a\x0C\x0C"
      "b");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[1].runs.empty());
}

}  // namespace
}  // namespace listovane::preview
