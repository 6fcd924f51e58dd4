// The built listovane-preview on long streams through a pipe: its peak memory does not
// grow with the number of sheets, in every back end, and a stream of nothing but NUL
// bytes is read to its end in the same memory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"
#include "preview/pdf_writer.h"
#include "scratch_directory.h"

namespace listovane::preview {
namespace {

using listovane::ScratchDirectory;
using listovane::testing::ChildSetup;

// The peak resident memory, in KiB, of `command` run by /bin/sh and of every process
// it starts; -1 when it fails or takes more than two minutes.
long PeakKilobytes(const std::string& command, const ScratchDirectory& scratch) {
  auto environment = listovane::testing::CurrentEnvironment();
  // The sanitizer of the test build keeps freed memory aside for a while; without
  // that, its peak is the program's own.
  environment["ASAN_OPTIONS"] = "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
  const pid_t pid = listovane::testing::StartChild("/bin/sh", {"-c", command}, environment,
                                                   ChildSetup{}, scratch.path());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// A stream of `sheets` short sheets, each ended by a form feed, made by awk into the
// preview's standard input.
std::string Sheets(int sheets) {
  return "awk -v n=" + std::to_string(sheets) +
         " 'BEGIN { for (s = 0; s < n; s++) printf \"sheet %d: the first line\\r\\n"
         "PROCEDURE Second(line: integer);\\r\\n  third := line;\\r\\n\\f\", s }' | ";
}

TEST(PreviewMemory, TenTimesTheSheetsInTheSameMemory) {
  const ScratchDirectory scratch;
  const std::string preview = PREVIEW_BINARY;
  std::vector<std::string> outputs = {"--ansi >/dev/null", "--html out.html",
                                      "--look dots --html out.html"};
  if (PdfSupported()) {
    outputs.push_back("--pdf out.pdf");
    outputs.push_back("--look dots --pdf out.pdf");
  }
  // cairo keeps some bytes for each page it has written: well under 1 KiB.
  constexpr long kSlackKilobytes = 4096;
  for (const std::string& output : outputs) {
    const long few = PeakKilobytes(Sheets(1000) + preview + " " + output + " -", scratch);
    const long many = PeakKilobytes(Sheets(10000) + preview + " " + output + " -", scratch);
    ASSERT_GT(few, 0) << output;
    ASSERT_GT(many, 0) << output;
    EXPECT_LE(many, few + kSlackKilobytes)
        << output << ": 1,000 sheets " << few << " KiB, 10,000 sheets " << many << " KiB";
  }
}

TEST(PreviewMemory, NulBytesWithoutEnd) {
  const ScratchDirectory scratch;
  const std::string preview = PREVIEW_BINARY;
  const long few =
      PeakKilobytes("head -c 1000000 /dev/zero | " + preview + " - >/dev/null", scratch);
  const long many =
      PeakKilobytes("head -c 30000000 /dev/zero | " + preview + " - >/dev/null", scratch);
  ASSERT_GT(few, 0);
  ASSERT_GT(many, 0);
  EXPECT_LE(many, few + 1024) << "1 MB: " << few << " KiB, 100 MB: " << many << " KiB";
}

}  // namespace
}  // namespace listovane::preview
