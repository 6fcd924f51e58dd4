// The listing tool's own built-in profiles read back by the preview: a stream made of
// each profile's set-up strings and its 13 codes in their roles is recognised as that
// profile's command set and prints every role in the style that the profile means.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_names.h"
#include "preview/command_set.h"
#include "preview/testing_runs.h"
#include "printer/builtin_profiles.h"

namespace listovane::preview {
namespace {

// Set-up, then one line with every role (a brace comment, a "(*" comment, a declared
// name, a local, a global, an annotation at the tab stop), a short title line and a
// plain line.
std::string RoleStream(int profile) {
  PrinterCodes codes;
  SetupString init;
  SetupString tab;
  ApplyBuiltinProfile(profile, codes, init, tab);
  const auto code = [&](Code role) { return std::string(codes[role].view()); };
  return init.str() + "\r\n" + tab.str() + "\r\n" + code(Code::kBraceCommentOn) + "{a}" +
         code(Code::kNormalPrint) + code(Code::kSmallPrintOn) + "(*b*)" + code(Code::kNormalPrint) +
         code(Code::kDeclMarkOn) + "P" + code(Code::kDeclMarkOff) + code(Code::kLocalVarOn) + "l" +
         code(Code::kLocalVarOff) + code(Code::kGlobalVarOn) + "g" + code(Code::kGlobalVarOff) +
         "e" + code(Code::kIndexTab) + code(Code::kSmallPrintOn) + "{n}" +
         code(Code::kNormalPrint) + "\r\n" + code(Code::kWideOn) + code(Code::kTitleOn) + " T;" +
         code(Code::kTitleOff) + "\r\nz\r\n";
}

struct RoleCase {
  int profile;
  CommandSet recognised;
  std::vector<std::string> runs;
};

void PrintTo(const RoleCase& test_case, std::ostream* os) {
  *os << "profile " << test_case.profile;
}

class ProfileRoles : public ::testing::TestWithParam<RoleCase> {};

TEST_P(ProfileRoles, RecognisedAndPrintedInTheirStyles) {
  const std::string stream = RoleStream(GetParam().profile);
  ASSERT_EQ(RecognizeCommandSet(stream), GetParam().recognised);
  EXPECT_EQ(testing::Runs(stream, GetParam().recognised), GetParam().runs);
  EXPECT_EQ(testing::Runs(stream, *ProfileCommandSet(GetParam().profile)), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltinProfiles, ProfileRoles,
    ::testing::Values(
        // Left margin 24, the tab stop at 24 + 70 * 12; the title double-struck.
        RoleCase{
            1,
            CommandSet::kEpsonFx,
            {"1:2 @24 w10 elite - {a}", "1:2 @54 w7 condensed - (*b*)", "1:2 @89 w12 pica EU P",
             "1:2 @101 w12 pica I l", "1:2 @113 w12 pica D g", "1:2 @125 w12 pica - e",
             "1:2 @864 w7 condensed - {n}", "1:3 @24 w24 pica DW  T;", "1:4 @24 w12 pica - z"}},
        // No left margin: the stop at 70 * 12; both comments condensed; the title
        // emphasized.
        RoleCase{2,
                 CommandSet::kEpsonMx,
                 {"1:2 @0 w7 condensed - {a}(*b*)", "1:2 @56 w12 pica EU P", "1:2 @68 w12 pica I l",
                  "1:2 @80 w12 pica D g", "1:2 @92 w12 pica - e", "1:2 @840 w7 condensed - {n}",
                  "1:3 @0 w24 pica EW  T;", "1:4 @0 w12 pica - z"}},
        // Printing from column 2: margin 12; locals double-struck like globals.
        RoleCase{
            3,
            CommandSet::kOkidata,
            {"1:2 @12 w10 elite - {a}", "1:2 @42 w7 condensed - (*b*)", "1:2 @77 w12 pica EU P",
             "1:2 @89 w12 pica D lg", "1:2 @113 w12 pica - e", "1:2 @852 w7 condensed - {n}",
             "1:3 @12 w24 pica DW  T;", "1:4 @12 w12 pica - z"}},
        // The title centred: three wide cells from 24 end at 96, (960 - 96) / 2 = 432.
        RoleCase{
            4,
            CommandSet::kPanasonic,
            {"1:2 @24 w10 elite - {a}", "1:2 @54 w7 condensed - (*b*)", "1:2 @89 w12 pica EU P",
             "1:2 @101 w12 pica I l", "1:2 @113 w12 pica D g", "1:2 @125 w12 pica - e",
             "1:2 @864 w7 condensed - {n}", "1:3 @456 w24 pica W  T;", "1:4 @24 w12 pica - z"}},
        RoleCase{
            5,
            CommandSet::kOkidata,
            {"1:2 @12 w10 elite - {a}", "1:2 @42 w7 condensed - (*b*)", "1:2 @77 w12 pica EU P",
             "1:2 @89 w12 pica I l", "1:2 @101 w12 pica D g", "1:2 @113 w12 pica - e",
             "1:2 @852 w7 condensed - {n}", "1:3 @12 w24 pica DW  T;", "1:4 @12 w12 pica - z"}}),
    [](const ::testing::TestParamInfo<RoleCase>& info) {
      return "Profile" + std::to_string(info.param.profile);
    });

}  // namespace
}  // namespace listovane::preview
