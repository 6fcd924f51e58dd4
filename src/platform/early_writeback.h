// Starts the kernel writing a file's bytes out to disk while the run goes on writing
// more, on a thread of its own. A file renamed over an earlier one has all its bytes
// sent towards the disk by the rename itself (ext4 does this so that a crash cannot
// leave an empty file in the earlier one's place); started early and beside the run,
// that work is mostly done by the time of the rename instead of adding to it.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace listovane {

class EarlyWriteback {
 public:
  // `fd` stays open at least as long as this object. Throws std::system_error when no
  // thread can be started.
  explicit EarlyWriteback(int fd);
  // Waits for the writeback started last, then stops the thread.
  ~EarlyWriteback();
  EarlyWriteback(const EarlyWriteback&) = delete;
  EarlyWriteback& operator=(const EarlyWriteback&) = delete;

  // The file's first `size` bytes have been written: those not yet sent are started.
  void Written(off_t size);

 private:
  void Run();

  int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  off_t written_ = 0;      // guarded by mutex_
  bool stopping_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace listovane
