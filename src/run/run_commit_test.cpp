// When the run gives its outputs their places: at its end and at the stop at "Q", all
// finished first and then committed, in the order printer, listing file, copy file;
// after a failure never.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "platform/memory_file_system.h"
#include "run/run.h"

namespace listovane {
namespace {

using Log = std::vector<std::string>;

// Drops the bytes it is given and notes just Finish and Commit, under its own name. Sinks that
// share one log show their calls in a single sequence, so the order between outputs can be
// checked, not only within one.
class RecordingSink : public TextSink {
 public:
  RecordingSink(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void Write(std::string_view) override {}
  void Finish() override { log_.push_back("finish " + name_); }
  void Commit() override { log_.push_back("commit " + name_); }

 private:
  std::string name_;
  // Held by reference: the log has to outlive the sink.
  Log& log_;
};

class RecordingFiles : public MemoryFileSystem {
 public:
  explicit RecordingFiles(Log& log) : MemoryFileSystem("/work"), log_(log) {}
  std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) override {
    // The base class still sees the creation, but its sink is discarded; the run gets a recording
    // one, named after the role.
    MemoryFileSystem::Create(name, role);
    return std::make_unique<RecordingSink>(std::string(RoleName(role)), log_);
  }

 private:
  Log& log_;
};

std::string Routines(int count) {
  std::string text = "PROGRAM P;\r\n";
  for (int i = 1; i <= count; ++i) text += "PROCEDURE R" + std::to_string(i) + ";\r\n";
  return text;
}

TEST(RunCommit, OutputsAreFinishedThenCommittedInOrderOnlyWhenTheRunEndsByItself) {
  // The printer appears even when "/-1" sends the listing to a file, because the run passes it to
  // CommitOutputs whichever channel is in use.
  const Log all_three = {"finish printer", "finish listing file", "finish copy file",
                         "commit printer", "commit listing file", "commit copy file"};
  // With "/1" no listing file is created, and the null pointer passed in its place leaves no
  // entry.
  const Log printer_and_copy = {"finish printer", "finish copy file", "commit printer",
                                "commit copy file"};
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> arguments;
    std::string keys;
    Log log;
    bool fails;
  };
  const Case cases[] = {
      {"listing file and copy", "PROGRAM P;\r\n", {"/P.PAS", "/-1", "/3"}, "", all_three, false},
      {"printer and copy", "PROGRAM P;\r\n", {"/P.PAS", "/1", "/3"}, "", printer_and_copy, false},
      {"stop at Q", Routines(21), {"/P.PAS", "/-1", "/3"}, "Q", all_three, false},
      {"missing command file", "PROGRAM P;\r\n", {"/P.PAS", "/-7", "/3"}, "", {}, true},
  };
  for (const Case& test_case : cases) {
    // Declared before the sinks and files that refer to it, and new for each case.
    Log log;
    MemoryConsole console;
    ScriptedKeyboard keyboard(test_case.keys);
    RecordingFiles files(log);
    FixedClock clock(DateTime{1989, 3, 7, 9, 5});
    RecordingSink printer("printer", log);
    files.AddFile("/work/P.PAS", test_case.source);
    const Platform platform{console, keyboard, files, clock, printer, test_case.arguments};
    if (test_case.fails) {
      EXPECT_THROW(listovane::Run(platform), IoError) << test_case.name;
    } else {
      EXPECT_EQ(listovane::Run(platform), kExitDone) << test_case.name;
    }
    EXPECT_EQ(log, test_case.log) << test_case.name;
  }
}

}  // namespace
}  // namespace listovane
