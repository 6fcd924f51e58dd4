// Pipes, FIFOs and waits for end-to-end tests that hold a run at a fixed point: every
// wait has a deadline, so that a test fails instead of hanging.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace listovane::testing {

constexpr std::chrono::milliseconds kHoldTimeout{20000};

// Polls `condition` until it holds or `timeout` has passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = kHoldTimeout);

// A pipe whose ends close with it; both ends are close-on-exec.
struct Pipe {
  Pipe();
  ~Pipe();
  void CloseRead();
  void CloseWrite();
  int read = -1;
  int write = -1;
};

// The reading end of a FIFO, opened without waiting for a writer.
class FifoReader {
 public:
  explicit FifoReader(const std::string& path);
  ~FifoReader();
  // Reads `count` bytes (fewer when the writer ends first) within the hold timeout.
  std::string Read(size_t count);
  // Reads until the writer closes its end.
  std::string ReadToEnd();
  // True once the FIFO holds as many bytes as it takes: its writer is blocked.
  bool Full() const;
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace listovane::testing
