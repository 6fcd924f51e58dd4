/*
 * Holds and observes a child through pipes and FIFOs. WaitUntil polls a condition, Pipe owns both
 * ends of a pipe, and FifoReader drains a FIFO or tells whether its writer is stuck. The
 * descriptors are closed on destruction and marked -1 once closed, so closing early and again in
 * the destructor is harmless.
 */
#include "e2e/child_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace listovane::testing {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    // The condition is tested first, so it is tried once even with a zero timeout.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

Pipe::Pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  read = fds[0];
  write = fds[1];
}

Pipe::~Pipe() {
  CloseRead();
  CloseWrite();
}

void Pipe::CloseRead() {
  if (read >= 0) ::close(read);
  read = -1;
}

void Pipe::CloseWrite() {
  if (write >= 0) ::close(write);
  write = -1;
}

FifoReader::FifoReader(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (fd_ < 0) throw std::runtime_error("cannot open FIFO " + path);
}

FifoReader::~FifoReader() { Close(); }

void FifoReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string FifoReader::Read(size_t count) {
  std::string bytes;
  bool writer_seen = false;
  const auto deadline = std::chrono::steady_clock::now() + kHoldTimeout;
  while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd_, POLLIN, 0};
    ::poll(&ready, 1, 10);
    char buffer[4096];
    const size_t want = std::min(sizeof buffer, count - bytes.size());
    const ssize_t got = ::read(fd_, buffer, want);
    if (got > 0) {
      bytes.append(buffer, static_cast<size_t>(got));
      // Without a writer a read also returns 0, so end of file counts only after bytes have
      // arrived.
      writer_seen = true;
    } else if (got == 0 && writer_seen) {
      break;  // the writer has closed its end
    }
  }
  return bytes;
}

std::string FifoReader::ReadToEnd() { return Read(static_cast<size_t>(-1)); }

bool FifoReader::Full() const {
  int held = 0;
  const int capacity = ::fcntl(fd_, F_GETPIPE_SZ);
  // A page that the reader has begun stays taken until it is read to its end.
  const long page = ::sysconf(_SC_PAGESIZE);
  // With a capacity of 65536 and pages of 4096, 61440 unread bytes already count as full.
  return ::ioctl(fd_, FIONREAD, &held) == 0 && capacity > 0 && held >= capacity - page;
}

}  // namespace listovane::testing
