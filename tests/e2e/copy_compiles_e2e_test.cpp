// The comment-free copy compiles wherever the source does: each fixture program and its
// copies in modes 1 to 3 are compiled with Free Pascal in Turbo Pascal mode, and where
// the program runs on its own, each copy must print what the source prints. Line
// comments ("//") that hold "{", "(*" or a quote are kept as they stand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// The path of fpc on the test's own PATH, or empty when it is not installed.
std::string FindFpc() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / "fpc";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

struct Program {
  std::string fixture;  // in tests/e2e/fixtures, or examples/
  std::string name;     // lower case: fpc finds include files and units by it
  bool runs;            // prints without input, so its output can be compared
};

const Program kPrograms[] = {
    {"braces.pas", "braces", true},       {"loan.pas", "loan", true},
    {"switches.pas", "switches", true},   {"wide.pas", "wide", true},
    {"notes.pas", "notes", true},         {"hello.pas", "hello", true},
    {"examples/CALC.PAS", "calc", false}, {"tools.pas", "tools", false},
    {"slashes.pas", "slashes", true},
};

// Compiles `dir`/`file` of the run's directory; its program lands in `dir`.
RunResult Compile(const BinaryRun& run, const std::string& fpc, const std::string& dir,
                  const std::string& file) {
  return run.RunProgram(fpc, {"-Mtp", "-vw", "-FE" + dir, dir + "/" + file});
}

TEST(CopyCompilesEndToEnd, EveryCopyCompilesAndMeansTheSameProgram) {
  const std::string fpc = FindFpc();
  if (fpc.empty()) {
    GTEST_SKIP() << "fpc (Free Pascal) is not installed: the copies were NOT compiled. "
                    "Install the Debian package fpc to run this test.";
  }
  for (const Program& program : kPrograms) {
    BinaryRun run;
    run.AddFixture(program.fixture, program.name + ".pas");
    run.AddFixture("switches.inc", "switches.inc");
    const RunResult source = Compile(run, fpc, ".", program.name + ".pas");
    ASSERT_EQ(source.exit_code, 0) << program.name << ": the fixture itself must compile\n"
                                   << source.out;
    const RunResult expected =
        program.runs ? run.RunProgram((run.dir() / program.name).string(), {}) : RunResult{};

    for (int mode = 1; mode <= 3; ++mode) {
      const std::string mode_text = std::to_string(mode);
      ASSERT_EQ(run.Run({"/" + program.name + ".pas", "/0", "/" + mode_text}).exit_code, 0);
      // Each mode's copy in a folder of its own, under the name a unit must have.
      const std::string dir = "mode" + mode_text;
      fs::create_directory(run.dir() / dir);
      fs::rename(run.dir() / (program.name + ".pxs"), run.dir() / dir / (program.name + ".pxs"));
      const RunResult compiled = Compile(run, fpc, dir, program.name + ".pxs");
      EXPECT_EQ(compiled.exit_code, 0) << program.name << ", mode " << mode_text << ":\n"
                                       << compiled.out;
      if (compiled.exit_code != 0 || !program.runs) continue;
      const RunResult actual = run.RunProgram((run.dir() / dir / program.name).string(), {});
      EXPECT_EQ(actual.exit_code, expected.exit_code) << program.name << ", mode " << mode_text;
      EXPECT_EQ(actual.out, expected.out) << program.name << ", mode " << mode_text;
    }
  }
}

}  // namespace
}  // namespace listovane::testing
