// The printer as a shell command (LISTOVANE_PRINTER "|lp -d epson -o raw"): started at
// the first byte printed, fed the printer stream on its standard input, and either
// finished (its exit status checked) or aborted (terminated before it sees the end).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

class PrinterCommand : public TextSink {
 public:
  // `command` is run as `/bin/sh -c command` in `directory`, in a process group of its
  // own, so that ending it ends every process of a pipeline inside it. Its standard
  // output and error are this program's own. Error reports name it as "|" + command.
  PrinterCommand(std::string command, std::string directory);
  // Aborts a command that was neither finished nor aborted.
  ~PrinterCommand() override;
  PrinterCommand(const PrinterCommand&) = delete;
  PrinterCommand& operator=(const PrinterCommand&) = delete;

  // Starts the command at the first call; throws IoError when it cannot be started or
  // its input cannot be written (a command that has stopped reading: Broken pipe).
  void Write(std::string_view bytes) override;
  void Flush() override;

  // For a run that succeeded: writes what is buffered, closes the command's input and
  // waits for its end; throws IoError unless it ended with exit status 0. Nothing
  // happens when the command was never started. A command that is stopped (one that
  // tried to use the terminal from its own process group) while it is written to or
  // waited for is aborted, and IoError thrown.
  void Finish() override;
  // For a run that failed: sends SIGTERM to the command's process group before its
  // input is closed, so that it never takes what it received for a whole job; then
  // waits for it (SIGKILL when it has not ended after a grace period). A stopped command
  // is continued after the SIGTERM, so that it takes it.
  void Abort() noexcept override;

  bool running() const { return pid_ > 0; }
  const std::string& name() const { return name_; }

 private:
  void Start();
  // Waits for the command's process and forgets it; returns its wait status. With
  // WUNTRACED in `options` it also returns when the process stops, and then keeps it.
  int Reap(int options = 0);

  std::string command_;
  std::string directory_;
  std::string name_;
  // While it runs, a terminating signal sends its process group SIGTERM through the
  // signal registry (signal_cleanup.h), which holds the same pid.
  pid_t pid_ = -1;
  int input_ = -1;  // the write end of the command's standard input, non-blocking
  std::string buffer_;
};

}  // namespace listovane
