// Printing through a real CUPS print queue with the printer command "|lp -d TESTQ -o
// raw": the daemon is the test's own (private configuration, a Unix socket, a raw queue
// whose device writes a file), so the bytes the queue's device received can be compared
// with the printer stream. Skipped, saying why, where CUPS cannot be had.
#include <gtest/gtest.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/private_cups.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

constexpr time_t kFileTime = 598987800;  // 1988-12-24 17:30 UTC
constexpr auto kJobLimit = std::chrono::seconds(60);
constexpr const char* kPrintThroughCups = "|lp -d TESTQ -o raw";

class CupsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    cups_ = std::make_unique<PrivateCups>(run_.dir() / "cups");
    if (!cups_->running()) GTEST_SKIP() << cups_->why_not();
    const ToolRun added = cups_->AddRawQueue("TESTQ", device_);
    ASSERT_EQ(added.exit_code, 0) << added.output << cups_->Log();
    run_.AddFixture("examples/CALC.PAS", "CALC.PAS");
    const struct utimbuf times = {kFileTime, kFileTime};
    ASSERT_EQ(::utime((run_.dir() / "CALC.PAS").c_str(), &times), 0);
    run_.SetEnv("CUPS_SERVER", cups_->socket());
  }

  BinaryRun run_;
  std::unique_ptr<PrivateCups> cups_;  // stopped before run_ removes its directory
  const fs::path device_ = run_.dir() / "cups" / "device.prn";
};

TEST_F(CupsEndToEnd, TheQueueReceivesThePrinterStreamAndNothingElse) {
  run_.SetEnv("LISTOVANE_PRINTER", kPrintThroughCups);
  const RunResult printed = run_.Run({"/CALC.PAS", "/1", "/0", "/1"});
  ASSERT_EQ(printed.exit_code, 0) << printed.err;
  EXPECT_NE(printed.out.find("request id is TESTQ-1"), std::string::npos) << printed.out;
  ASSERT_TRUE(cups_->WaitUntilIdle(kJobLimit)) << cups_->Log();
  EXPECT_EQ(cups_->EndedJobs(), std::vector<std::string>{"TESTQ-1"});

  // The same run with the printer as a file.
  run_.SetEnv("LISTOVANE_PRINTER", "LPT1");
  const RunResult filed = run_.Run({"/CALC.PAS", "/1", "/0", "/1"});
  ASSERT_EQ(filed.exit_code, 0) << filed.err;
  EXPECT_BYTES(run_.Read("cups/device.prn"), run_.Read("LPT1"));
  EXPECT_EQ(printed.out.substr(0, filed.out.size()), filed.out);
}

TEST_F(CupsEndToEnd, AFailedRunLeavesNoJobToPrint) {
  // The copy file cannot be written (a full device) after the printing has begun.
  fs::create_symlink("/dev/full", run_.dir() / "CALC.pxs");
  run_.SetEnv("LISTOVANE_PRINTER", kPrintThroughCups);
  const RunResult failed = run_.Run({"/CALC.PAS", "/1", "/3"});
  EXPECT_EQ(failed.exit_code, 1);
  ASSERT_TRUE(cups_->WaitUntilIdle(kJobLimit)) << cups_->Log();
  EXPECT_FALSE(fs::exists(device_)) << Readable(run_.Read("cups/device.prn"));
}

}  // namespace
}  // namespace listovane::testing
