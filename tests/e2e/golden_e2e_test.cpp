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
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

std::vector<GoldenCase> Cases() {
  std::vector<GoldenCase> cases;
  for (int profile = 1; profile <= 5; ++profile) {
    const std::string p = std::to_string(profile);
    cases.push_back({"calc-printer-" + p,
                     "examples/CALC.PAS",
                     "CALC.PAS",
                     {"/CALC", "/" + p, "/0", "/1"},
                     "",
                     "CALC"});
    cases.push_back({"calc-listing-" + p,
                     "examples/CALC.PAS",
                     "CALC.PAS",
                     {"/CALC", "/-" + p, "/3", "/0"},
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
    const std::string m = std::to_string(mode);
    cases.push_back({"notes-copy-" + m,
                     "notes.pas",
                     "NOTES.PAS",
                     {"/NOTES", "/-1", "/" + m, "/1"},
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
      const std::string m = std::to_string(mode);
      cases.push_back({"copy-" + fixture + "-" + m,
                       fixture + ".pas",
                       fixture + ".pas",
                       {"/" + fixture + ".pas", "/0", "/" + m},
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
    const std::string p = std::to_string(profile);
    cases.push_back({"small-any-case-printer-" + p,
                     "small.pas",
                     "SMALL.PAS",
                     {"/SMALL", "/" + p, "/3", "/1"},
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
  const GoldenCase& c = GetParam();
  BinaryRun run;
  run.AddFixture(c.fixture, c.as);
  if (c.command_file) run.AddFixture("CMDprnt7.lst", "CMDprnt7.lst");
  if (c.any_case) run.SetEnv("LISTOVANE_KEYWORDS", "any-case");
  const struct utimbuf times = {kFileTime, kFileTime};
  ASSERT_EQ(::utime((run.dir() / c.as).c_str(), &times), 0);

  const RunResult result = run.Run(c.arguments, c.input);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  Compare(c.name, "console", result.out, true);
  Compare(c.name, "LPT1", run.Read("LPT1"), run.Exists("LPT1"));
  Compare(c.name, c.stem + ".txt", run.Read(c.stem + ".txt"), run.Exists(c.stem + ".txt"));
  Compare(c.name, c.stem + ".pxs", run.Read(c.stem + ".pxs"), run.Exists(c.stem + ".pxs"));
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
