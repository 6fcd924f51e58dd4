// Whole listings compared byte for byte with expected files: each fixture listed with
// the options of its case, every output (printer, listing file, copy, console) checked.
// The expected files were checked by hand; LISTOVANE_UPDATE_GOLDEN=1 rewrites them from
// the binary's output, for a change whose new output has been reviewed line by line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

constexpr time_t kFileTime = 598987800;  // 1988-12-24 17:30 UTC

struct GoldenCase {
  std::string name;     // also the folder of its expected files
  std::string fixture;  // in tests/e2e/fixtures
  std::string as;       // the source's name in the run directory
  std::vector<std::string> arguments;
  std::string input;  // standard input
  std::string stem;   // of the listing and copy names
  bool command_file = false;
  bool any_case = false;  // LISTOVANE_KEYWORDS=any-case
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const GoldenCase& test_case, std::ostream* os) { *os << test_case.name; }

std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases;
  for (int profile = 1; profile <= 5; ++profile) {
    const std::string number = std::to_string(profile);
    cases.push_back({"calc-printer-" + number,
                     "examples/CALC.PAS",
                     "CALC.PAS",
                     {"/CALC", "/" + number, "/0", "/1"},
                     "",
                     "CALC"});
    cases.push_back({"calc-listing-" + number,
                     "examples/CALC.PAS",
                     "CALC.PAS",
                     {"/CALC", "/-" + number, "/3", "/0"},
                     "",
                     "CALC"});
  }
  cases.push_back({"calc-commands-7",
                   "examples/CALC.PAS",
                   "CALC.PAS",
                   {"/CALC", "/7", "/0", "/1"},
                   "",
                   "CALC",
                   true});
  cases.push_back(
      {"calc-no-printing", "examples/CALC.PAS", "CALC.PAS", {"/CALC", "/0", "/2"}, "", "CALC"});
  for (int mode = 1; mode <= 4; ++mode) {
    const std::string mode_text = std::to_string(mode);
    cases.push_back({"notes-copy-" + mode_text,
                     "notes.pas",
                     "NOTES.PAS",
                     {"/NOTES", "/-1", "/" + mode_text, "/1"},
                     "",
                     "NOTES"});
  }
  cases.push_back({"notes-printer-globals-0",
                   "notes.pas",
                   "NOTES.PAS",
                   {"/NOTES", "/1", "/0", "/0"},
                   "",
                   "NOTES"});
  // The copy of a program for each cause that once broke it: literals holding comment
  // marks; one kind of comment inside the other; directives; long lines (with tabs and
  // UTF-8 bytes).
  for (const std::string fixture : {"braces", "loan", "switches", "wide"}) {
    for (int mode = 1; mode <= 3; ++mode) {
      const std::string mode_text = std::to_string(mode);
      cases.push_back({"copy-" + fixture + "-" + mode_text,
                       fixture + ".pas",
                       fixture + ".pas",
                       {"/" + fixture + ".pas", "/0", "/" + mode_text},
                       "",
                       fixture});
    }
  }
  cases.push_back(
      {"tools-unit-enter", "tools.pas", "TOOLS.PAS", {"/TOOLS", "/-1", "/0"}, "\r", "TOOLS"});
  cases.push_back({"tools-unit-n", "tools.pas", "TOOLS.PAS", {"/TOOLS", "/2", "/0"}, "n", "TOOLS"});
  // A real unit of today: a long name, tab indentation, UTF-8 (box drawing, accented
  // letters, characters code page 437 lacks), on both channels.
  cases.push_back({"utf8-tabs-unit-printer",
                   "BoxDrawingUtilities.pas",
                   "BoxDrawingUtilities.pas",
                   {"/BoxDrawingUtilities.pas", "/1", "/0", "/1"},
                   "\r",
                   "BoxDrawingUtilities"});
  cases.push_back({"utf8-tabs-unit-listing",
                   "BoxDrawingUtilities.pas",
                   "BoxDrawingUtilities.pas",
                   {"/BoxDrawingUtilities", "/-1", "/0", "/0"},
                   "n",
                   "BoxDrawingUtilities"});
  // Code in small letters, with and without the keyword stage: a program (a forward
  // declaration, a nested routine, a "//" comment holding a brace, a second global
  // section after the routines) on every printer profile and into the listing file, with
  // the copy that keeps the source's letters; a unit through both answers.
  cases.push_back(
      {"small-default", "small.pas", "SMALL.PAS", {"/SMALL", "/-1", "/3"}, "", "SMALL"});
  for (int profile = 1; profile <= 5; ++profile) {
    const std::string number = std::to_string(profile);
    cases.push_back({"small-any-case-printer-" + number,
                     "small.pas",
                     "SMALL.PAS",
                     {"/SMALL", "/" + number, "/3", "/1"},
                     "",
                     "SMALL",
                     false,
                     true});
  }
  cases.push_back({"small-any-case-listing",
                   "small.pas",
                   "SMALL.PAS",
                   {"/SMALL", "/-1", "/3", "/0"},
                   "",
                   "SMALL",
                   false,
                   true});
  cases.push_back({"small-unit-any-case-enter",
                   "smallunit.pas",
                   "TOOLS.PAS",
                   {"/TOOLS", "/-1", "/2"},
                   "\r",
                   "TOOLS",
                   false,
                   true});
  cases.push_back({"small-unit-any-case-n",
                   "smallunit.pas",
                   "TOOLS.PAS",
                   {"/TOOLS", "/1", "/0"},
                   "n",
                   "TOOLS",
                   false,
                   true});
  return cases;
}

bool Updating() {
  const char* update = std::getenv("LISTOVANE_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

fs::path ExpectedDir(const std::string& name) {
  return fs::path(LISTOVANE_FIXTURES).parent_path() / "expected" / name;
}

void Compare(const std::string& case_name, const std::string& file, const std::string& actual,
             bool exists) {
  const fs::path expected_path = ExpectedDir(case_name) / file;
  if (Updating()) {
    fs::create_directories(expected_path.parent_path());
    if (exists) {
      std::ofstream(expected_path, std::ios::binary) << actual;
    } else {
      fs::remove(expected_path);
    }
    return;
  }
  if (!fs::exists(expected_path)) {
    EXPECT_FALSE(exists) << case_name << ": unexpected output " << file;
    return;
  }
  ASSERT_TRUE(exists) << case_name << ": no output " << file;
  std::ifstream in(expected_path, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)), {});
  EXPECT_BYTES(actual, expected) << case_name << ": " << file;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, OutputsMatchTheCheckedFiles) {
  const GoldenCase& test_case = GetParam();
  BinaryRun run;
  run.AddFixture(test_case.fixture, test_case.as);
  if (test_case.command_file) run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
  if (test_case.any_case) run.SetEnv("LISTOVANE_KEYWORDS", "any-case");
  const struct utimbuf times = {kFileTime, kFileTime};
  ASSERT_EQ(::utime((run.dir() / test_case.as).c_str(), &times), 0);

  const RunResult result = run.Run(test_case.arguments, test_case.input);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  Compare(test_case.name, "console", result.out, true);
  Compare(test_case.name, "LPT1", run.Read("LPT1"), run.Exists("LPT1"));
  Compare(test_case.name, test_case.stem + ".txt", run.Read(test_case.stem + ".txt"),
          run.Exists(test_case.stem + ".txt"));
  Compare(test_case.name, test_case.stem + ".pxs", run.Read(test_case.stem + ".pxs"),
          run.Exists(test_case.stem + ".pxs"));
}

INSTANTIATE_TEST_SUITE_P(Listings, Golden, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace listovane::testing
