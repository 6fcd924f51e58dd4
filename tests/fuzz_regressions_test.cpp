// Replays every input that the fuzz target once failed on (fuzz/regressions/): each
// must now run to one of the run's own ends, under the sanitizers of the test build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../fuzz/fuzz_input.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputRunsToAnEnd) {
  const fs::path dir = fs::path(LISTOVANE_FIXTURES) / "../../../fuzz/regressions";
  int replayed = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string input = bytes.str();
    const int code =
        fuzzing::RunFuzzInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    EXPECT_TRUE(code == kExitDone || code == kExitFailure) << entry.path();
    ++replayed;
  }
  RecordProperty("replayed", replayed);
}

}  // namespace
}  // namespace listovane
