// A source that changes while the run reads it, between detection and the passes:
// the run says so and fails, and nothing of what it wrote takes an earlier file's place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/binary_run.h"
#include "e2e/child_io.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

// Each case gets a fresh run directory and a child on three pipes. The console pipe shows when the
// child has reached the question, and the keyboard pipe holds it there until the change is made.
TEST(ChangingSourceEndToEnd, ASourceChangedWhileTheRunWaitsAtTheUnitQuestionFailsTheRun) {
  // The unit question comes while detection reads the source: the test changes the
  // file there, then answers.
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> change;
  };
  const std::vector<Case> cases = {
      {"shrunk", [](const fs::path& source) { fs::resize_file(source, 40); }},
      {"grown",
       [](const fs::path& source) {
         std::ofstream(source, std::ios::app | std::ios::binary) << "{ one more line }\r\n";
       }},
      {"rewritten, the same size, at another time",
       [](const fs::path& source) {
         std::string bytes = Slurp(source);
         // Overwriting one byte keeps the length, so neither a shorter nor a longer file gives
         // this change away; the time set below differs from the one the run first saw.
         bytes[0] = 'u';
         std::ofstream(source, std::ios::binary | std::ios::trunc) << bytes;
         const struct utimbuf later = {2'000'000'000, 2'000'000'000};
         ::utime(source.c_str(), &later);
       }},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture("tools.pas", "TOOLS.PAS");
    run.Write("TOOLS.txt", "earlier listing\r\n");
    run.Write("TOOLS.pxs", "earlier copy\r\n");
    Pipe keyboard;
    Pipe console;
    Pipe err;
    ChildSetup setup;
    setup.in = keyboard.read;
    setup.out = console.write;
    setup.err = err.write;
    const pid_t pid = run.Start({"/TOOLS", "/-1", "/3"}, setup);
    // The child has its own copies of these ends. With the parent's write ends closed, a child
    // that dies early gives end of file on the console instead of leaving the read below blocked
    // past WaitUntil's deadline.
    keyboard.CloseRead();
    console.CloseWrite();
    err.CloseWrite();
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      char buffer[4096];
      const ssize_t got = ::read(console.read, buffer, sizeof buffer);
      // Pieces are collected because the question may arrive split over two reads.
      if (got > 0) shown.append(buffer, static_cast<size_t>(got));
      return shown.find("This is a unit.") != std::string::npos;
    }));
    test_case.change(run.dir() / "TOOLS.PAS");
    // Taken after the change, so the comparison at the end covers only what the run itself did,
    // including to the two earlier outputs.
    auto before = DirectoryState(run.dir());
    ASSERT_EQ(::write(keyboard.write, "\r", 1), 1);
    const ChildEnd end = WaitForChild(pid, kHoldTimeout);
    EXPECT_EQ(end.exit_code, 1);
    char report[512] = {};
    // The child has ended, so its report is already in the pipe; a failed or empty read compares
    // as an empty string.
    const ssize_t got = ::read(err.read, report, sizeof report - 1);
    EXPECT_EQ(std::string(report, got > 0 ? static_cast<size_t>(got) : 0),
              "listovane: cannot list " + (run.dir() / "TOOLS.PAS").string() +
                  ": it changed while it was read\n");
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

}  // namespace
}  // namespace listovane::testing
