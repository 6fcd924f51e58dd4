#include "platform/early_writeback.h"

#include <fcntl.h>
#include <signal.h>

namespace listovane {

EarlyWriteback::EarlyWriteback(int fd) : fd_(fd) {
  // The thread takes no signal: they stay with the main thread, which holds the
  // terminating ones back around the renames.
  sigset_t all;
  sigset_t saved;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &saved);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

EarlyWriteback::~EarlyWriteback() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

void EarlyWriteback::Written(off_t size) {
  {
    const std::lock_guard lock(mutex_);
    written_ = size;
  }
  changed_.notify_one();
}

void EarlyWriteback::Run() {
  off_t started = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || written_ > started; });
    if (stopping_) return;
    const off_t end = written_;
    lock.unlock();
    // Only a hint to the kernel: a failure changes nothing the run must know of.
    (void)::sync_file_range(fd_, started, end - started, SYNC_FILE_RANGE_WRITE);
    started = end;
    lock.lock();
  }
}

}  // namespace listovane
