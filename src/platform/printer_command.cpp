#include "platform/printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/io_error.h"
#include "platform/signal_cleanup.h"

extern char** environ;

namespace listovane {

namespace {

constexpr size_t kBufferSize = size_t{64} * 1024;
constexpr const char* kShell = "/bin/sh";
// How long an aborted command may take to end after SIGTERM before it is killed.
constexpr auto kAbortGrace = std::chrono::seconds(3);
constexpr auto kAbortPoll = std::chrono::milliseconds(10);
// How long a write waits for room in the command's input before it looks whether the
// command has been stopped.
constexpr int kStopCheckMilliseconds = 100;
constexpr const char* kCannotPrint = "cannot print through printer command";

// The signal that has stopped the process `pid` (a stop not yet reported), or 0.
int StopSignal(pid_t pid) {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WNOHANG) != 0) return 0;
  return info.si_pid == pid ? info.si_status : 0;
}

// Writes all of `bytes` to `fd`, which does not block; returns 0, or the errno of the
// write that failed. While `fd` is full, the process `reader` is looked at now and then:
// when it has been stopped, the write gives up and `*stop_signal` is the signal that
// stopped it (else it stays 0), since a stopped reader would never make room.
// SIGPIPE is held back meanwhile, so that a command that has stopped reading shows
// as EPIPE instead of ending this process; the SIGPIPE such a write raises is taken
// back before the signal mask is restored.
int WriteAll(int fd, pid_t reader, std::string_view bytes, int* stop_signal) {
  sigset_t pipe_signal;
  sigset_t saved_mask;
  sigset_t pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &saved_mask);
  int error = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd room{fd, POLLOUT, 0};
        if (::poll(&room, 1, kStopCheckMilliseconds) == 0) {
          *stop_signal = StopSignal(reader);
          if (*stop_signal != 0) break;
        }
        continue;
      }
      error = errno;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (error == EPIPE && !was_pending) {
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
  return error;
}

// "it ended with exit status 3", "it was ended by signal 9 (Killed)".
std::string DescribeEnd(int status) {
  if (WIFEXITED(status)) {
    return "it ended with exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "it was ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  return "it ended with wait status " + std::to_string(status);
}

// "it was stopped (it tried to use the terminal)": a process outside the terminal's
// foreground process group that reads it, or writes it under "stty tostop", is stopped
// by SIGTTIN or SIGTTOU. Any other stop signal is named.
std::string DescribeStop(int signal) {
  if (signal == SIGTTIN || signal == SIGTTOU) {
    return "it was stopped (it tried to use the terminal)";
  }
  return "it was stopped by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Spawn settings that give the command a process group of its own, an empty signal
// mask and every signal at its default action (an ignored SIGPIPE would otherwise
// be inherited through exec).
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes_, 0);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The command's standard input from `read_end`, its working directory `directory`.
class SpawnFileActions {
 public:
  SpawnFileActions(int read_end, const std::string& directory) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, read_end, STDIN_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
  }
  ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

PrinterCommand::PrinterCommand(std::string command, std::string directory)
    : command_(std::move(command)), directory_(std::move(directory)), name_("|" + command_) {
  buffer_.reserve(kBufferSize);
}

PrinterCommand::~PrinterCommand() { Abort(); }

void PrinterCommand::Start() {
  constexpr const char* kCannotStart = "cannot start printer command";
  if (IsBlank(command_)) throw IoError(kCannotStart, name_, "no command follows the \"|\"");
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw IoError::FromErrno(kCannotStart, name_);
  // Only this end: a write must never wait for a command that will not read again.
  ::fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
  const SpawnAttributes attributes;
  const SpawnFileActions actions(pipe_ends[0], directory_);
  char shell_name[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {shell_name, dash_c, command_.data(), nullptr};
  // Console text written so far comes before anything the command writes.
  std::fflush(stdout);
  pid_t pid = -1;
  // No signal may come between the start and the registration: it would end this
  // process and leave the command to take its input's end for the end of a whole job.
  const TerminatingSignalsHeld held;
  const int error = posix_spawn(&pid, kShell, actions.get(), attributes.get(), argv, environ);
  ::close(pipe_ends[0]);
  if (error != 0) {
    ::close(pipe_ends[1]);
    throw IoError(kCannotStart, name_, std::strerror(error));
  }
  input_ = pipe_ends[1];
  pid_ = pid;
  EndProcessGroupOnSignal(pid);
}

void PrinterCommand::Write(std::string_view bytes) {
  if (!running()) Start();
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void PrinterCommand::Flush() {
  if (buffer_.empty() || input_ < 0) return;
  int stop_signal = 0;
  const int error = WriteAll(input_, pid_, buffer_, &stop_signal);
  buffer_.clear();
  if (stop_signal != 0) {
    Abort();
    throw IoError(kCannotPrint, name_, DescribeStop(stop_signal));
  }
  if (error != 0) throw IoError("cannot write to printer command", name_, std::strerror(error));
}

void PrinterCommand::Finish() {
  if (!running()) return;
  Flush();
  // The command's last words (lp's "request id is ...") follow the console's.
  std::fflush(stdout);
  ::close(input_);
  input_ = -1;
  const int status = Reap(WUNTRACED);
  if (WIFSTOPPED(status)) {
    Abort();
    throw IoError(kCannotPrint, name_, DescribeStop(WSTOPSIG(status)));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw IoError(kCannotPrint, name_, DescribeEnd(status));
  }
}

void PrinterCommand::Abort() noexcept {
  if (!running()) return;
  ::kill(-pid_, SIGTERM);
  // A stopped process takes its SIGTERM only once it is continued.
  ::kill(-pid_, SIGCONT);
  buffer_.clear();
  if (input_ >= 0) ::close(input_);
  input_ = -1;
  const pid_t pid = pid_;
  const auto deadline = std::chrono::steady_clock::now() + kAbortGrace;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      Reap();
      return;
    }
    std::this_thread::sleep_for(kAbortPoll);
  }
  pid_ = -1;
  EndProcessGroupOnSignal(0);
}

int PrinterCommand::Reap(int options) {
  int status = 0;
  while (::waitpid(pid_, &status, options) < 0 && errno == EINTR) {
  }
  if (WIFSTOPPED(status)) return status;
  pid_ = -1;
  EndProcessGroupOnSignal(0);
  return status;
}

}  // namespace listovane
