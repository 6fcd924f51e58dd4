// The line counter past the 32-bit range: a file of more than 2^31 lines is counted on,
// never wrapped (a unit answered "N" starts the count at its marker line's number).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/memory_file_system.h"
#include "run/passes.h"

namespace listovane {
namespace {

TEST(LineCounter, CountsPastTheThirtyTwoBitRange) {
  MemoryFileSystem files("/work");
  files.AddFile("/work/P.PAS", "PROGRAM P;\r\nbegin\r\nend.\r\n");
  TextReader source(files.OpenRead("/work/P.PAS", FileRole::kSource));
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  RoutineIndex routines;
  KeywordStage keywords(KeywordCase::kCapitalsOnly);
  const std::optional<int64_t> end = DeclarationPass(std::numeric_limits<int32_t>::max(), routines,
                                                     source, keywords, console, keyboard);
  // Two lines read after the first: 2^31 - 1 + 2.
  EXPECT_EQ(end, int64_t{2147483649});
  EXPECT_NE(console.text().find("Declaration searched to line= 2147483649\n"), std::string::npos)
      << console.text();
}

}  // namespace
}  // namespace listovane
