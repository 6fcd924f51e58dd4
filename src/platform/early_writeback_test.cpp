// The writeback thread of an output file: it takes none of the process's signals (the
// main thread holds the terminating ones back around the renames), and a file written
// beside it, replacing an earlier one, ends up with exactly the bytes written.
#include "platform/early_writeback.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "platform/output_file.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

std::atomic<bool> signal_taken{false};
std::atomic<pthread_t> signal_thread;

void TakeSignal(int) {
  signal_thread = pthread_self();
  signal_taken = true;
}

TEST(EarlyWriteback, ASignalHeldBackByTheMainThreadWaitsForIt) {
  ScratchDirectory dir;
  const int fd = ::open((dir / "OUT").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  struct sigaction action = {};
  struct sigaction saved_action;
  action.sa_handler = TakeSignal;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &saved_action), 0);
  signal_taken = false;
  {
    // Started while the signal is open to the main thread, then held back there.
    EarlyWriteback writeback(fd);
    sigset_t user_signal;
    sigset_t saved_mask;
    sigemptyset(&user_signal);
    sigaddset(&user_signal, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &user_signal, &saved_mask);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    writeback.Written(1);
    ::kill(::getpid(), SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(signal_taken) << "another thread took the signal";
    // Let go, it reaches the main thread.
    pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
    EXPECT_TRUE(signal_taken);
    EXPECT_TRUE(pthread_equal(signal_thread.load(), pthread_self()));
  }
  sigaction(SIGUSR1, &saved_action, nullptr);
  ::close(fd);
}

TEST(EarlyWriteback, AFileReplacingAnEarlierOneGetsEveryByteWritten) {
  ScratchDirectory dir;
  dir.Write("OUT", std::string(5000000, 'e'));
  // Past two steps of the writeback (32 MiB each), the last one partly written at the
  // commit: a block of numbered lines, of a length that is no multiple of a buffer's,
  // repeated under a number of its own, so that a piece out of place shows.
  std::string block;
  for (int i = 0; block.size() < 1000000; ++i) block += std::to_string(i) + "\r\n";
  std::string expected;
  for (int copy = 0; expected.size() < 70000000; ++copy) {
    expected += "copy " + std::to_string(copy) + "\r\n";
    expected += block;
  }
  RunFiles files;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    const std::string_view bytes = expected;
    for (size_t at = 0; at < bytes.size(); at += 777) out.Write(bytes.substr(at, 777));
    out.Finish();
    out.Commit();
  }
  EXPECT_TRUE(dir.Read("OUT") == expected);
}

}  // namespace
}  // namespace listovane
