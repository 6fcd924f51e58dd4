// The printer as a shell command (LISTOVANE_PRINTER "|lp -d epson -o raw"): started at
// the first byte printed, fed the printer stream on its standard input, and either
// finished (its exit status checked, and that it read every byte) or aborted (ended
// before it sees the end of its input).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

class PrinterCommand : public TextSink {
 public:
  // `command` is run as `/bin/sh -c command` in `directory`, in a process group of its
  // own, so that ending it ends every process of a pipeline inside it. Its standard
  // output and error are this program's own. Error reports name it as "|" + command.
  // `directory_fd`, when not negative, is a descriptor of `directory` (O_PATH will do),
  // open for as long as this lives: the command enters the directory through it, so
  // that a directory deeper than the host's path limit works too.
  PrinterCommand(std::string command, std::string directory, int directory_fd = -1);
  // Aborts a command that was neither finished nor aborted.
  ~PrinterCommand() override;
  PrinterCommand(const PrinterCommand&) = delete;
  PrinterCommand& operator=(const PrinterCommand&) = delete;

  // Starts the command at the first call; throws IoError when it cannot be started or
  // when it ends while bytes still wait for room in its input (after it was reaped).
  void Write(std::string_view bytes) override;
  void Flush() override;

  // For a run that succeeded: writes what is buffered, closes the command's input and
  // waits for its end; throws IoError unless it ended with exit status 0 and left no
  // byte of its input unread ("it ended with N of M bytes unread": a command that never
  // reads, or stops reading, cannot pass for one that printed). Nothing happens when the
  // command was never started. A command that is stopped (one that tried to use the
  // terminal from its own process group) while it is written to or waited for is
  // aborted, and IoError thrown.
  void Finish() override;
  // For a run that failed: sends SIGTERM to the command's process group, waits for it
  // to end (SIGKILL to the group after a grace period) and reaps it, and only then
  // closes its input: a command that ignores SIGTERM never takes what it received for
  // a whole job. A stopped command is continued after the SIGTERM, so that it takes it.
  void Abort() noexcept override;

  bool running() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  void Start();
  // Writes `bytes` to the command's input, which does not block, waiting for room
  // while it is full. Throws IoError when the write fails, when the command ends first
  // (reaped then) or is stopped (aborted then).
  void WriteOut(std::string_view bytes);
  // Waits a while for room in the full input; throws as WriteOut does when the command
  // has ended or been stopped meanwhile. `unwritten`: the bytes still to be written.
  void WaitForRoom(size_t unwritten);
  // Reaps a command that ended while `unwritten` bytes were still to be written, and
  // throws the IoError that tells how it ended.
  [[noreturn]] void ThrowEndedEarly(size_t unwritten);
  // Waits for the command's process and forgets it; returns its wait status. With
  // WUNTRACED in `options` it also returns when the process stops, and then keeps it.
  int Reap(int options = 0);
  // The bytes that lie unread in the command's input.
  size_t Unread() const;
  void CloseInput();

  std::string command_;
  std::string directory_;
  int directory_fd_;  // not owned
  std::string name_;
  // While it runs, a terminating signal sends its process group SIGTERM through the
  // signal registry (signal_cleanup.h), which holds the same pid.
  bool started_ = false;  // at the first Write; never again, whatever became of it
  pid_t pid_ = -1;
  int pid_fd_ = -1;  // readable once the command has ended; -1 where the host has none
  int input_ = -1;   // the write end of the command's standard input, non-blocking
  // The read end, kept open: what the command leaves unread stays there to be counted,
  // and a write to a command that has ended waits for room instead of failing.
  int input_read_end_ = -1;
  uint64_t sent_ = 0;  // every byte handed to Write
  std::string buffer_;
};

}  // namespace listovane
