// A source that changes between the two passes (truncated, emptied, grown, or gone
// so that reading fails): the run fails with an error that names the file, instead of
// listing what it finds then with the declaration part that the first pass measured.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "bytes_view.h"
#include "platform/io_error.h"
#include "platform/memory_file_system.h"
#include "run/run.h"

namespace listovane {
namespace {

// Gives `before` until the source is rewound for the `change_at`th time, then `after`
// (or, when `fail_after` is set, a read failure).
class ChangingSource : public ByteSource {
 public:
  ChangingSource(std::string before, std::string after, int change_at, bool fail_after,
                 int* rewinds)
      : bytes_(std::move(before)),
        opened_bytes_(bytes_),
        after_(std::move(after)),
        change_at_(change_at),
        fail_after_(fail_after),
        rewinds_(rewinds) {}
  size_t Read(char* buffer, size_t size) override {
    if (changed_ && fail_after_) throw IoError("cannot read", "/work/P.PAS", "Input/output error");
    const size_t count = std::min(size, bytes_.size() - at_);
    if (count > 0) std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  void Rewind() override {
    at_ = 0;
    if (++*rewinds_ == change_at_) {
      bytes_ = after_;
      changed_ = true;
    }
  }
  std::optional<DateTime> Modified() const override { return DateTime{1988, 12, 24, 17, 30}; }
  void CheckUnchanged() const override {
    if (changed_ && bytes_ != opened_bytes_) {
      throw IoError("cannot list", "/work/P.PAS", "it changed while it was read");
    }
  }

 private:
  std::string bytes_;
  std::string opened_bytes_;  // the bytes when the file was opened
  std::string after_;
  int change_at_;
  bool fail_after_;
  int* rewinds_;
  size_t at_ = 0;
  bool changed_ = false;
};

class ChangingFiles : public MemoryFileSystem {
 public:
  ChangingFiles(std::string before, std::string after, bool fail_after)
      : MemoryFileSystem("/work"),
        before_(std::move(before)),
        after_(std::move(after)),
        fail_after_(fail_after) {}
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                         AccessFailure& failure) override {
    if (name != "P.PAS") return MemoryFileSystem::DoOpenRead(name, role, failure);
    // The encoding decision and detection rewind a program once each; the listing pass
    // rewinds it again.
    return std::make_unique<ChangingSource>(before_, after_, kListingPassRewind, fail_after_,
                                            &rewinds);
  }
  static constexpr int kListingPassRewind = 3;
  int rewinds = 0;

 private:
  std::string before_;
  std::string after_;
  bool fail_after_;
};

struct Outcome {
  int exit_code;
  std::string console;
  std::string listing;
  std::string copy;
  int rewinds;
};

Outcome RunChanging(const std::string& before, const std::string& after, bool fail_after = false) {
  MemoryConsole console;
  ScriptedKeyboard keyboard;
  ChangingFiles files(before, after, fail_after);
  files.AddFile("/work/P.PAS", before);  // so that setup finds it
  const FixedClock clock(DateTime{1989, 3, 7, 9, 5});
  StringSink printer;
  const int code =
      Run(Platform{console, keyboard, files, clock, printer, {"/P.PAS", "/-1", "/3", "/1"}});
  return {code, console.text(), files.File("/work/P.txt").value_or(""),
          files.File("/work/P.pxs").value_or(""), files.rewinds};
}

const std::string kProgram =
    "PROGRAM P;\r\n"
    "PROCEDURE Alpha;\r\n"
    "begin\r\n"
    "end;\r\n"
    "{main program}\r\n"
    "begin\r\n"
    "  Alpha;\r\n"
    "end.\r\n";

// The copy of the whole program: the marker is a comment and leaves an empty line.
const std::string kProgramCopy =
    "PROGRAM P;\r\nPROCEDURE Alpha;\r\nbegin\r\nend;\r\n\r\nbegin\r\n  Alpha;\r\nend.\r\n";

const std::string kPassReport =
    "Declaration searched to line= 5\n"
    "1 = # of procedures/fns found\n";

TEST(ChangingSource, ASourceThatChangesBetweenThePassesFailsTheRun) {
  const Outcome unchanged = RunChanging(kProgram, kProgram);
  EXPECT_EQ(unchanged.exit_code, kExitDone);
  EXPECT_EQ(unchanged.rewinds, ChangingFiles::kListingPassRewind);
  EXPECT_BYTES(unchanged.copy, kProgramCopy);
  const std::string changes[] = {
      kProgram.substr(0, kProgram.find("end;")),  // truncated after three lines
      kProgram.substr(0, 18),                     // truncated inside a line
      "",                                         // emptied
      kProgram + "{ more }\r\nx := 1;\r\n",       // grown
      "PROGRAM Q;" + kProgram.substr(10),         // changed, the same size
  };
  for (const std::string& after : changes) {
    try {
      RunChanging(kProgram, after);
      ADD_FAILURE() << "listed a source that changed to " << after.size() << " bytes";
    } catch (const IoError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot list /work/P.PAS: it changed while it was read");
    }
  }
}

TEST(ChangingSource, AReadThatFailsInTheListingPassEndsTheRunWithTheFilesError) {
  try {
    RunChanging(kProgram, "", /*fail_after=*/true);
    FAIL() << "the run went on";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot read /work/P.PAS: Input/output error");
  }
}

}  // namespace
}  // namespace listovane
