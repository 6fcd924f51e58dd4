// The codes of each built-in profile, read in their printer's command set: bytes in,
// runs with their positions, pitches and styles out. Each case starts from the
// printer's power-on state: pica, no styles, margins 0 and 8.0 in, tab stops every
// 8 columns, a 66-line form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "preview/testing_runs.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using testing::Runs;

// One row of the tables below: the bytes sent to a printer and the runs they must leave on the
// sheet. A row goes from its table through GetParam() into the single test body, so a new code
// needs a new row and no new test. No state passes from one row to the next, so a row has to send
// every code that its expectation depends on.
struct CodeCase {
  // Becomes the last part of the test's name, so googletest wants it unique within its table and
  // made of letters, digits and underscores. Tables may share a name, as LocalVarIsItalic does,
  // because the table's prefix keeps the tests apart.
  const char* name;
  CommandSet set;
  // A stream holding a zero byte needs the s suffix on its literal. Without it the string would
  // end at the first zero, and the "(x)" after ESC - 0 would never be sent. Literals are also
  // split after some hex escapes, since "\x0F" followed directly by "ab" would be read as one
  // longer escape.
  std::string bytes;
  // Each run reads sheet:line, position, cell width, pitch, styles and text. The sheet counts from
  // 1 and the line from 0; position and width are in 1/120 in. In "1:0 @12 w10 elite - ab" the
  // text starts one pica cell from the left edge in cells of 10, and "-" means no styles. Double
  // width doubles the cell but keeps the pitch's name, as in "w24 pica W".
  std::vector<std::string> runs;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodeCase. It makes a failure show the row's name instead of a dump of the object's bytes.
void PrintTo(const CodeCase& test_case, std::ostream* os) { *os << test_case.name; }

class ProfileCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ProfileCodes, PrintAsThePrinterWould) {
  // Compares the whole list, so a missing run, an extra one or a run split in two fails as surely
  // as a wrong position does.
  EXPECT_EQ(Runs(GetParam().bytes, GetParam().set), GetParam().runs);
}

const CommandSet kFx = CommandSet::kEpsonFx;
const CommandSet kMx = CommandSet::kEpsonMx;
const CommandSet kIbm = CommandSet::kIbm;
const CommandSet kPanasonic = CommandSet::kPanasonic;
const CommandSet kOkidata = CommandSet::kOkidata;

// Elite and condensed are separate states here: ESC P ends the first and DC2 the second, which is
// why the normal print codes send both. With both on, "a" is elite and 10 wide; after ESC P "b" is
// condensed at 10 and 7 wide; after DC2 "c" is pica at 10 + 7 = 17. Columns count in pica cells:
// the tab after "ab" goes to 8 * 12 = 96, and a left margin of 5 gives 60. For the unread ESC w
// the digit after it must vanish too, or "2" would print.
INSTANTIATE_TEST_SUITE_P(
    EpsonFx, ProfileCodes,
    ::testing::Values(
        CodeCase{"BraceCommentOnIsElite",
                 kFx,
                 "x\x1BMab",
                 {"1:0 @0 w12 pica - x", "1:0 @12 w10 elite - ab"}},
        CodeCase{"SmallPrintOnIsCondensed",
                 kFx,
                 "x\x1B\x0F"
                 "ab",
                 {"1:0 @0 w12 pica - x", "1:0 @12 w7 condensed - ab"}},
        CodeCase{"NormalPrintEndsElite",
                 kFx,
                 "\x1BMa\x1BP\x12"
                 "b",
                 {"1:0 @0 w10 elite - a", "1:0 @10 w12 pica - b"}},
        CodeCase{"NormalPrintEndsCondensed",
                 kFx,
                 "\x1B\x0F"
                 "a\x1BP\x12"
                 "b",
                 {"1:0 @0 w7 condensed - a", "1:0 @7 w12 pica - b"}},
        CodeCase{"EliteWinsOverCondensedAndPicaLeavesCondensed",
                 kFx,
                 "\x1BM\x1B\x0F"
                 "a\x1BP"
                 "b\x12"
                 "c",
                 {"1:0 @0 w10 elite - a", "1:0 @10 w7 condensed - b", "1:0 @17 w12 pica - c"}},
        CodeCase{"DeclMarkIsEmphasizedAndUnderlined",
                 kFx,
                 "\x1B\x45\x1B-\x01Proc\x1B\x46\x1B-\x00(x)"s,
                 {"1:0 @0 w12 pica EU Proc", "1:0 @48 w12 pica - (x)"}},
        CodeCase{"LocalVarIsItalic",
                 kFx,
                 "\x1B"
                 "4i\x1B"
                 "5;",
                 {"1:0 @0 w12 pica I i", "1:0 @12 w12 pica - ;"}},
        CodeCase{"GlobalVarIsDoubleStrike",
                 kFx,
                 "\x1BGTotal\x1BH:",
                 {"1:0 @0 w12 pica D Total", "1:0 @60 w12 pica - :"}},
        CodeCase{"IndexTabGoesToTheNextStop",
                 kFx,
                 "ab\tc",
                 {"1:0 @0 w12 pica - ab", "1:0 @96 w12 pica - c"}},
        CodeCase{"WideOnLastsToTheLineEnd",
                 kFx,
                 "\x0E"
                 "ab\r\nc",
                 {"1:0 @0 w24 pica W ab", "1:1 @0 w12 pica - c"}},
        CodeCase{"TitleIsWideDoubleStrikeThenPica",
                 kFx,
                 "\x0E\x1BG Demo;\x1BP\x1BH\r\nx",
                 {"1:0 @0 w24 pica DW  Demo;", "1:1 @0 w12 pica - x"}},
        CodeCase{"Byte9BIsAnEscape",
                 kFx,
                 "\x9B\x45"
                 "a",
                 {"1:0 @0 w12 pica E a"}},
        CodeCase{"LeftMarginInColumns",
                 kFx,
                 "\x1Bl\x05"
                 "ab",
                 {"1:0 @60 w12 pica - ab"}},
        CodeCase{"PanasonicPitchCodeIsNotRead", kFx, "\x1Bw2ab", {"1:0 @0 w12 pica - ab"}}),
    listovane::testing::NameFrom<&CodeCase::name>());

// Condensed is switched by a bare SI here, and DC2 brings pica back, so "b" follows the 7 wide "a"
// at 7. The ESC l row sends the same bytes as the FX row that starts at 60, but here the text must
// stay at 0 and the parameter byte must leave no mark. In the title ESC F ends the emphasis, while
// nothing but the line end stops the double width.
INSTANTIATE_TEST_SUITE_P(
    EpsonMx, ProfileCodes,
    ::testing::Values(CodeCase{"BraceCommentOnIsCondensed",
                               kMx,
                               "\x0F"
                               "ab",
                               {"1:0 @0 w7 condensed - ab"}},
                      CodeCase{"NormalPrintIsPica",
                               kMx,
                               "\x0F"
                               "a\x12"
                               "b",
                               {"1:0 @0 w7 condensed - a", "1:0 @7 w12 pica - b"}},
                      CodeCase{"TitleIsWideEmphasized",
                               kMx,
                               "\x0E\x1B\x45T\x1B\x46\r\nx",
                               {"1:0 @0 w24 pica EW T", "1:1 @0 w12 pica - x"}},
                      CodeCase{"LeftMarginIsUnknown",
                               kMx,
                               "\x1Bl\x05"
                               "ab",
                               {"1:0 @0 w12 pica - ab"}},
                      CodeCase{"DeclMarkAsOnTheFx",
                               kMx,
                               "\x1B\x45\x1B-\x01P\x1B\x46\x1B-\x00q"s,
                               {"1:0 @0 w12 pica EU P", "1:0 @12 w12 pica - q"}}),
    listovane::testing::NameFrom<&CodeCase::name>());

// One DC2 ends both 12 cpi and condensed, unlike the FX: "a" at 0 is 10 wide, "b" at 10 is 12, "c"
// at 22 is 7, so "d" lands at 29. Some bytes mean other things than on the Epsons: ESC 4 starts a
// new form at the current line, so "b" moves to 2:0, and 9B prints a character instead of acting
// as an escape. After ESC 5 1 a carriage return alone also moves down a line. An unknown ESC %
// takes no parameter with it, so its "G" prints.
INSTANTIATE_TEST_SUITE_P(
    IbmProprinter, ProfileCodes,
    ::testing::Values(CodeCase{"BraceCommentOnIs12Cpi",
                               kIbm,
                               "x\x1B:ab",
                               {"1:0 @0 w12 pica - x", "1:0 @12 w10 elite - ab"}},
                      CodeCase{"SmallPrintOnIsCondensed",
                               kIbm,
                               "\x0F"
                               "ab",
                               {"1:0 @0 w7 condensed - ab"}},
                      CodeCase{"NormalPrintEndsBoth",
                               kIbm,
                               "\x1B:a\x12"
                               "b\x0F"
                               "c\x12"
                               "d",
                               {"1:0 @0 w10 elite - a", "1:0 @10 w12 pica - b",
                                "1:0 @22 w7 condensed - c", "1:0 @29 w12 pica - d"}},
                      CodeCase{"DeclMarkIsEmphasizedAndUnderlined",
                               kIbm,
                               "\x1B\x45\x1B-\x01P\x1B\x46\x1B-\x00q"s,
                               {"1:0 @0 w12 pica EU P", "1:0 @12 w12 pica - q"}},
                      CodeCase{"LocalAndGlobalVarAreDoubleStrike",
                               kIbm,
                               "\x1BGi\x1BH;",
                               {"1:0 @0 w12 pica D i", "1:0 @12 w12 pica - ;"}},
                      CodeCase{"Esc4SetsTopOfFormNotItalics",
                               kIbm,
                               "a\r\n\n\x1B"
                               "4b",
                               {"1:0 @0 w12 pica - a", "2:0 @0 w12 pica - b"}},
                      CodeCase{"Esc5TurnsOnAutomaticLineFeed",
                               kIbm,
                               "\x1B"
                               "5\x01"
                               "a\rb",
                               {"1:0 @0 w12 pica - a", "1:1 @0 w12 pica - b"}},
                      CodeCase{"NoOkidataItalics", kIbm, "\x1B%Ga", {"1:0 @0 w12 pica - Ga"}},
                      CodeCase{
                          "Byte9BPrintsFromTheTable", kIbm, "\x9B\x45", {"1:0 @0 w12 pica - ¢E"}},
                      CodeCase{"Dc4EndsWideOn",
                               kIbm,
                               "\x0E"
                               "a\x14"
                               "b",
                               {"1:0 @0 w24 pica W a", "1:0 @24 w12 pica - b"}},
                      CodeCase{"EpsonEliteIsUnknown", kIbm, "\x1BMab", {"1:0 @0 w12 pica - ab"}}),
    listovane::testing::NameFrom<&CodeCase::name>());

// ESC w picks one pitch by digit and replaces the last choice, so elite, condensed and pica follow
// each other at 0, 10 and 17. Underlining is switched here by the digits "1" and "0" rather than
// by the bytes 1 and 0 of the other tables. In the title, centring is switched off before the line
// ends, and the line must still come out centred. After 9B as escape, a margin of 2 columns puts
// the text at 2 * 12 = 24.
INSTANTIATE_TEST_SUITE_P(
    Panasonic, ProfileCodes,
    ::testing::Values(
        CodeCase{"BraceCommentOnIsElite", kPanasonic, "\x1Bw2ab", {"1:0 @0 w10 elite - ab"}},
        CodeCase{"SmallPrintOnIsCondensed", kPanasonic, "\x1Bw3ab", {"1:0 @0 w7 condensed - ab"}},
        CodeCase{"NormalPrintIsPica",
                 kPanasonic,
                 "\x1Bw2a\x1Bw3"
                 "b\x1Bw0"
                 "c",
                 {"1:0 @0 w10 elite - a", "1:0 @10 w7 condensed - b", "1:0 @17 w12 pica - c"}},
        CodeCase{"DeclMarkTakesDigits",
                 kPanasonic,
                 "\x1B\x45\x1B-1P\x1B\x46\x1B-0q",
                 {"1:0 @0 w12 pica EU P", "1:0 @12 w12 pica - q"}},
        // 5 cells of 24 between the margins 0 and 960: (960 - 120) / 2 = 420.
        CodeCase{"TitleIsCentredAfterWideOn",
                 kPanasonic,
                 "\x0E\x1B\x61\x01"
                 "Demo;\x1B\x61\x00\r\nx"s,
                 {"1:0 @420 w24 pica W Demo;", "1:1 @0 w12 pica - x"}},
        CodeCase{"Byte9BSetsTheLeftMargin",
                 kPanasonic,
                 "\x9B@\x9Bl\x02"
                 "ab",
                 {"1:0 @24 w12 pica - ab"}},
        CodeCase{"LocalVarIsItalic",
                 kPanasonic,
                 "\x1B"
                 "4i\x1B"
                 "5;",
                 {"1:0 @0 w12 pica I i", "1:0 @12 w12 pica - ;"}}),
    listovane::testing::NameFrom<&CodeCase::name>());

// ESC % takes a second letter here, G to start italics and H to end them, and neither letter may
// print; the IBM table expects the "G" on paper. ESC 4 starts a new form as on the IBM, so it must
// not turn on italics as it does in the FX and Panasonic tables.
INSTANTIATE_TEST_SUITE_P(
    Okidata, ProfileCodes,
    ::testing::Values(CodeCase{"LocalVarIsItalic",
                               kOkidata,
                               "\x1B%Gi\x1B%Hj",
                               {"1:0 @0 w12 pica I i", "1:0 @12 w12 pica - j"}},
                      CodeCase{
                          "BraceCommentOnIs12Cpi", kOkidata, "\x1B:ab", {"1:0 @0 w10 elite - ab"}},
                      CodeCase{"GlobalVarIsDoubleStrike",
                               kOkidata,
                               "\x1BGg\x1BH;",
                               {"1:0 @0 w12 pica D g", "1:0 @12 w12 pica - ;"}},
                      CodeCase{"Esc4SetsTopOfForm",
                               kOkidata,
                               "a\r\n\x1B"
                               "4b",
                               {"1:0 @0 w12 pica - a", "2:0 @0 w12 pica - b"}}),
    listovane::testing::NameFrom<&CodeCase::name>());

}  // namespace
}  // namespace listovane::preview
