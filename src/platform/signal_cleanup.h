// What a terminating signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
// SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGXCPU, the real-time signals) must
// undo before the process ends by it: the terminal's mode, the temporary output files,
// a running printer command. Ctrl-Z (SIGTSTP) gives the terminal its mode back before
// the process stops, and SIGCONT takes the raw mode of a key question up again. Also
// makes a write to a pipe without a reader fail with EPIPE, and one past the file size
// limit with EFBIG, instead of ending the process.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <termios.h>

#include <string>

namespace listovane {

// Installs the handlers, once, at start-up; a signal ignored at start stays ignored.
// A terminating signal's handler restores the terminal mode, sends SIGTERM to the
// child's process group (then SIGCONT, so that a stopped one takes it), waits for the
// child to end (SIGKILL to the group after 3 seconds) and reaps it, removes the
// temporary files, then ends the process by the same signal with its default action,
// which closes the child's input only now. In a forked child that has not yet called
// exec, the handler only ends that child: the registry belongs to the process that
// installed it.
// SIGPIPE gets a handler that does nothing, so a broken pipe is an ordinary write error
// (EPIPE); unlike an ignored signal, a caught one is reset to its default on exec, so a
// command the program starts sees SIGPIPE as usual. SIGXFSZ is ignored, so a write past
// the file size limit fails with EFBIG.
void InstallSignalHandlers();

// A temporary file that a terminating signal removes, for as long as this object is
// registered: the entry `name` (at most NAME_MAX bytes) of the directory open as
// `directory_fd`, which stays open as long as this object.
class RemovedOnSignal {
 public:
  RemovedOnSignal(int directory_fd, const std::string& name);
  ~RemovedOnSignal() { Release(); }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // Stops the registration, after the file was renamed or removed.
  void Release();

 private:
  int slot_;
};

// The mode a terminal is put back to when a signal ends or stops the process, and the
// raw mode it gets again when the process is continued in the foreground: set just
// before the keyboard switches the terminal to raw mode, cleared once it has restored it.
void RestoreTerminalOnSignal(int fd, const termios& mode, const termios& raw_mode);
void ForgetTerminalMode();

// The process group of a child (the printer command, the group's leader) that a
// terminating signal ends and reaps before the process ends and the child's input
// closes with it. 0 clears it.
void EndProcessGroupOnSignal(pid_t group);

// Holds the terminating signals back while it lives: one that arrives meanwhile is
// delivered, and ends the process, when this object is destroyed. Guards the renames
// that give the outputs their names, so that they happen all together or not at all.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld();
  ~TerminatingSignalsHeld();
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace listovane
