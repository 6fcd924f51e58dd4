#include "platform/printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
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
// command has been stopped (or, without a pidfd, has ended).
constexpr int kStopCheckMilliseconds = 100;
constexpr const char* kCannotPrint = "cannot print through printer command";

// The signal that has stopped the process `pid` (a stop not yet reported), or 0.
int StopSignal(pid_t pid) {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WNOHANG) != 0) return 0;
  return info.si_pid == pid ? info.si_status : 0;
}

// A descriptor that becomes readable when the process `pid` ends, or -1 where the host
// has none (a kernel before 5.3); the end is then looked for at each wait for room.
int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// True when the process `pid` has ended (its end not yet reaped).
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  const int flags = WEXITED | WNOHANG | WNOWAIT;
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, flags) == 0 && info.si_pid == pid;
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

// "it ended with 300 of 4200 bytes unread": of every byte handed to the command so far.
std::string DescribeUnread(uint64_t unread, uint64_t sent) {
  return "it ended with " + std::to_string(unread) + " of " + std::to_string(sent) +
         " bytes unread";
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

// The command's standard input from `read_end`, its working directory `directory`,
// entered through its descriptor `directory_fd` when that is open: a directory deeper
// than the host's path limit cannot be entered by its path.
class SpawnFileActions {
 public:
  SpawnFileActions(int read_end, const std::string& directory, int directory_fd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, read_end, STDIN_FILENO);
    if (directory_fd >= 0) {
      posix_spawn_file_actions_addfchdir_np(&actions_, directory_fd);
    } else {
      posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
    }
  }
  ~SpawnFileActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnFileActions(const SpawnFileActions&) = delete;
  SpawnFileActions& operator=(const SpawnFileActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

PrinterCommand::PrinterCommand(std::string command, std::string directory, int directory_fd)
    : command_(std::move(command)),
      directory_(std::move(directory)),
      directory_fd_(directory_fd),
      name_("|" + command_) {
  buffer_.reserve(kBufferSize);
}

PrinterCommand::~PrinterCommand() { Abort(); }

void PrinterCommand::Start() {
  constexpr const char* kCannotStart = "cannot start printer command";
  started_ = true;
  if (IsBlank(command_)) throw IoError(kCannotStart, name_, "no command follows the \"|\"");
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw IoError::FromErrno(kCannotStart, name_);
  // Only this end: a write waits for room in poll, where the command's end is watched.
  ::fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
  const SpawnAttributes attributes;
  const SpawnFileActions actions(pipe_ends[0], directory_, directory_fd_);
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
  if (error != 0) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    throw IoError(kCannotStart, name_, std::strerror(error));
  }
  input_read_end_ = pipe_ends[0];
  input_ = pipe_ends[1];
  pid_ = pid;
  pid_fd_ = OpenPidFd(pid);
  EndProcessGroupOnSignal(pid);
}

void PrinterCommand::Write(std::string_view bytes) {
  if (!started_) Start();
  if (input_ < 0) return;  // a command already given up: the run is failing
  if (buffer_.size() + bytes.size() > kBufferSize) Flush();
  buffer_.append(bytes);
  sent_ += bytes.size();
  if (buffer_.size() >= kBufferSize) Flush();
}

void PrinterCommand::Flush() {
  if (buffer_.empty() || input_ < 0) return;
  // Emptied first: bytes that cannot be written count as unread, never twice.
  std::string bytes;
  bytes.swap(buffer_);
  WriteOut(bytes);
  bytes.clear();
  buffer_.swap(bytes);
}

void PrinterCommand::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(input_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      WaitForRoom(bytes.size());
    } else if (errno != EINTR) {
      throw IoError("cannot write to printer command", name_, std::strerror(errno));
    }
  }
}

void PrinterCommand::WaitForRoom(size_t unwritten) {
  pollfd watched[2] = {{input_, POLLOUT, 0}, {pid_fd_, POLLIN, 0}};
  const nfds_t count = pid_fd_ >= 0 ? 2 : 1;
  const int ready = ::poll(watched, count, kStopCheckMilliseconds);
  if (ready > 0 && count == 2 && (watched[1].revents & POLLIN) != 0) ThrowEndedEarly(unwritten);
  if (ready != 0) return;  // room, or a signal that was handled: try again
  const int stop_signal = StopSignal(pid_);
  if (stop_signal != 0) {
    Abort();
    throw IoError(kCannotPrint, name_, DescribeStop(stop_signal));
  }
  if (pid_fd_ < 0 && HasEnded(pid_)) ThrowEndedEarly(unwritten);
}

void PrinterCommand::ThrowEndedEarly(size_t unwritten) {
  const int status = Reap();
  const std::string unread = DescribeUnread(Unread() + unwritten + buffer_.size(), sent_);
  buffer_.clear();
  CloseInput();
  const bool success = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  throw IoError(kCannotPrint, name_, success ? unread : DescribeEnd(status));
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
  const size_t unread = Unread();
  CloseInput();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw IoError(kCannotPrint, name_, DescribeEnd(status));
  }
  if (unread > 0) throw IoError(kCannotPrint, name_, DescribeUnread(unread, sent_));
}

void PrinterCommand::Abort() noexcept {
  buffer_.clear();
  if (running()) {
    ::kill(-pid_, SIGTERM);
    // A stopped process takes its SIGTERM only once it is continued.
    ::kill(-pid_, SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + kAbortGrace;
    for (;;) {
      int status = 0;
      const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
      if (ended == pid_ || (ended < 0 && errno != EINTR)) break;
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(-pid_, SIGKILL);
        Reap();
        break;
      }
      std::this_thread::sleep_for(kAbortPoll);
    }
    pid_ = -1;
    EndProcessGroupOnSignal(0);
  }
  // Only now that the command is gone: an end of its input seen earlier would look like
  // the end of a whole job.
  CloseInput();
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

size_t PrinterCommand::Unread() const {
  int bytes = 0;
  if (input_read_end_ < 0 || ::ioctl(input_read_end_, FIONREAD, &bytes) != 0) return 0;
  return static_cast<size_t>(bytes);
}

void PrinterCommand::CloseInput() {
  for (int* fd : {&input_, &input_read_end_, &pid_fd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace listovane
