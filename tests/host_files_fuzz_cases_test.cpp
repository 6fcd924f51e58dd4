// The host file layer's fuzz harness on a few hand-made trees, in the test build: each
// run leaves no temporary file, a failed run changes nothing, an ended one no file it
// read and no link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../fuzz/host_files_input.h"

namespace listovane {
namespace {

using fuzzing::HostCase;

// Name indexes of fuzzing::kNames.
constexpr uint8_t kCalcPas = 0, kCalcTxt = 2, kCalcPxs = 3, kCmd7 = 4, kLpt1 = 6, kPrn = 7,
                  kSubCalcPas = 9;
constexpr uint8_t kFile = 0, kLink = 1, kHardLink = 3;
constexpr uint8_t kProgram = 0, kUnit = 1, kCommands = 2, kEarlier = 3;

TEST(HostFilesFuzzCases, HandMadeTreesKeepTheirFiles) {
  struct Case {
    const char* name;
    HostCase c;
  };
  const std::vector<Case> cases = {
      {"listing over an earlier file",
       {{"/CALC.PAS", "/-1", "/3", "/1"},
        "LPT1",
        {{kCalcPas, kFile, kProgram}, {kCalcTxt, kFile, kEarlier}},
        ""}},
      {"listing through a link to the source",
       {{"/CALC.PAS", "/-1", "/3", "/1"},
        "LPT1",
        {{kCalcPas, kFile, kProgram}, {kCalcTxt, kLink, kCalcPas}},
        ""}},
      {"printer a hard link of the command file",
       {{"/CALC.PAS", "/7", "/0", "/1"},
        "PRN",
        {{kCalcPas, kFile, kProgram}, {kCmd7, kFile, kCommands}, {kPrn, kHardLink, kCmd7}},
        ""}},
      {"missing command file",
       {{"/CALC.PAS", "/-7", "/3", "/1"},
        "LPT1",
        {{kCalcPas, kFile, kProgram}, {kCalcPxs, kFile, kEarlier}},
        ""}},
      {"stop at Q in a subdirectory",
       {{"/sub/CALC.PAS", "/1", "/3", "/1"},
        "LPT1",
        {{kSubCalcPas, kFile, kUnit}, {kLpt1, kLink, kCalcPxs}},
        "\rQ"}},
      {"the questions", {{}, "LPT1", {{kCalcPas, kFile, kProgram}}, "CALC\n\n1\n3\n1\n"}},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(fuzzing::RunHostCase(test_case.c), "") << test_case.name;
}

}  // namespace
}  // namespace listovane
