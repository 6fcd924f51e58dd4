// The registry that the terminating-signal handler reads. It is the program's only
// process-wide mutable state, because a signal handler cannot be handed anything: a few
// fixed slots written with plain stores and published through a volatile flag, so that
// the handler never sees a half-written entry, and nothing in the handler but calls that
// are async-signal-safe (tcsetattr, kill, waitpid, clock_gettime, nanosleep, unlinkat,
// sigprocmask, raise).
#include "platform/signal_cleanup.h"

#include <limits.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace listovane {

namespace {

// The signals whose default action ends the process and that a user or the system may
// send a run: each one ends it only after the cleanup. The real-time signals, from
// SIGRTMIN to SIGRTMAX, are added at run time (SIGRTMIN is not a constant).
constexpr int kTerminatingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                       SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGXCPU};
// How long a child (the printer command) may take to end after SIGTERM before it is
// killed, and how often the handler looks.
constexpr time_t kChildGraceSeconds = 3;
constexpr long kChildPollNanoseconds = 10'000'000;
// The printer, the listing file and the copy file, each named twice at most (its own
// named temporary, then the name the commit gives it), with room to spare.
constexpr int kTemporarySlots = 16;

struct TemporarySlot {
  volatile sig_atomic_t used = 0;
  int directory_fd = -1;
  char name[NAME_MAX + 1] = {};
};

struct Registry {
  volatile sig_atomic_t owner = 0;  // the pid that installed the handlers
  TemporarySlot temporaries[kTemporarySlots];
  volatile sig_atomic_t terminal_saved = 0;
  volatile sig_atomic_t terminal_fd = -1;
  termios terminal_mode{};
  termios raw_mode{};  // what the key question set, put back when the run is continued
  volatile sig_atomic_t child_group = 0;
};

static_assert(sizeof(sig_atomic_t) >= sizeof(pid_t), "a pid must fit a sig_atomic_t");

Registry registry;

void Publish() { std::atomic_signal_fence(std::memory_order_seq_cst); }

// Sends the child's process group SIGTERM, waits for the child to end, kills the group
// when it has not ended after the grace period, and reaps the child: its input, which
// closes when this process ends, must not end while it could still take that for the
// end of a whole job.
void EndChildGroup(pid_t group) {
  // SIGCONT: a stopped process takes its SIGTERM only once it is continued.
  ::kill(-group, SIGTERM);
  ::kill(-group, SIGCONT);
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const time_t deadline = now.tv_sec + kChildGraceSeconds;
  const timespec pause{0, kChildPollNanoseconds};
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(group, &status, WNOHANG);
    if (ended == group || (ended < 0 && errno != EINTR)) return;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec > deadline || (now.tv_sec == deadline && now.tv_nsec > 0)) break;
    ::nanosleep(&pause, nullptr);
  }
  ::kill(-group, SIGKILL);
  while (::waitpid(group, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void OnTerminatingSignal(int signal_number) {
  if (registry.owner == static_cast<sig_atomic_t>(::getpid())) {
    if (registry.terminal_saved) {
      ::tcsetattr(registry.terminal_fd, TCSANOW, &registry.terminal_mode);
    }
    if (registry.child_group > 0) EndChildGroup(static_cast<pid_t>(registry.child_group));
    for (TemporarySlot& slot : registry.temporaries) {
      if (slot.used) ::unlinkat(slot.directory_fd, slot.name, 0);
    }
  }
  // End as the signal asks: its default action, delivered once the handler unblocks it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(signal_number, &fallback, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal_number);
  ::raise(signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void OnBrokenPipe(int) {}

// Ctrl-Z: the terminal gets its mode back before the process stops, so that the shell
// the user returns to echoes. SIGTTOU is held meanwhile (the handler's mask), so that a
// run that was sent SIGTSTP while in the background may still set the mode.
void OnStop(int signal_number) {
  if (registry.owner == static_cast<sig_atomic_t>(::getpid()) && registry.terminal_saved) {
    ::tcsetattr(registry.terminal_fd, TCSADRAIN, &registry.terminal_mode);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  struct sigaction handler {};
  ::sigaction(signal_number, &fallback, &handler);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal_number);
  ::raise(signal_number);
  // Stopped here until SIGCONT, whose handler has run when the unblock returns.
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::sigaction(signal_number, &handler, nullptr);
}

// Continued after a stop: a key question that was waiting gets its raw mode back, but
// only when the run is in the terminal's foreground; in the background, setting it
// would stop the run again (SIGTTOU), and the key read sets it when it comes.
void OnContinue(int) {
  if (registry.owner != static_cast<sig_atomic_t>(::getpid()) || !registry.terminal_saved) return;
  const int fd = registry.terminal_fd;
  if (::tcgetpgrp(fd) == ::getpgrp()) ::tcsetattr(fd, TCSANOW, &registry.raw_mode);
}

sigset_t TerminatingSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal_number : kTerminatingSignals) ::sigaddset(&set, signal_number);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) ::sigaddset(&set, s);
  return set;
}

// Installs `handler` for `signal_number` unless the signal was ignored when the
// program started (nohup, a background job, a caller's choice): it stays ignored.
void HandleUnlessIgnored(int signal_number, const struct sigaction& handler) {
  struct sigaction previous {};
  ::sigaction(signal_number, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  ::sigaction(signal_number, &handler, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  registry.owner = static_cast<sig_atomic_t>(::getpid());
  struct sigaction action {};
  action.sa_handler = OnTerminatingSignal;
  // A second terminating signal waits until the first one's cleanup is done.
  action.sa_mask = TerminatingSet();
  for (const int signal_number : kTerminatingSignals) HandleUnlessIgnored(signal_number, action);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) HandleUnlessIgnored(s, action);
  struct sigaction stop_action {};
  stop_action.sa_handler = OnStop;
  ::sigemptyset(&stop_action.sa_mask);
  ::sigaddset(&stop_action.sa_mask, SIGTTOU);
  HandleUnlessIgnored(SIGTSTP, stop_action);
  struct sigaction continue_action {};
  continue_action.sa_handler = OnContinue;
  continue_action.sa_flags = SA_RESTART;
  ::sigemptyset(&continue_action.sa_mask);
  ::sigaddset(&continue_action.sa_mask, SIGTTOU);
  ::sigaction(SIGCONT, &continue_action, nullptr);
  struct sigaction pipe_action {};
  pipe_action.sa_handler = OnBrokenPipe;
  pipe_action.sa_flags = SA_RESTART;
  ::sigemptyset(&pipe_action.sa_mask);
  ::sigaction(SIGPIPE, &pipe_action, nullptr);
  // A write past the file size limit (ulimit -f) fails with EFBIG and is reported like
  // any failed write, instead of ending the process and leaving its temporary files.
  // A started printer command gets it back at its default action.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

RemovedOnSignal::RemovedOnSignal(int directory_fd, const std::string& name) : slot_(-1) {
  if (name.size() > NAME_MAX) throw std::length_error("temporary name too long: " + name);
  for (int i = 0; i < kTemporarySlots; ++i) {
    TemporarySlot& slot = registry.temporaries[i];
    if (slot.used) continue;
    slot.directory_fd = directory_fd;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    Publish();
    slot.used = 1;
    slot_ = i;
    return;
  }
  throw std::logic_error("more temporary files than the signal registry holds");
}

void RemovedOnSignal::Release() {
  if (slot_ < 0) return;
  registry.temporaries[slot_].used = 0;
  Publish();
  slot_ = -1;
}

void RestoreTerminalOnSignal(int fd, const termios& mode, const termios& raw_mode) {
  registry.terminal_saved = 0;
  Publish();
  registry.terminal_mode = mode;
  registry.raw_mode = raw_mode;
  registry.terminal_fd = fd;
  Publish();
  registry.terminal_saved = 1;
}

void ForgetTerminalMode() { registry.terminal_saved = 0; }

void EndProcessGroupOnSignal(pid_t group) {
  registry.child_group = static_cast<sig_atomic_t>(group);
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  const sigset_t set = TerminatingSet();
  ::sigprocmask(SIG_BLOCK, &set, &saved_);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace listovane
