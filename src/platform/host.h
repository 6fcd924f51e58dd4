// The Linux host: console on standard output, keyboard on standard input, files and
// directories through POSIX, the printer "LPT1" as the file LISTOVANE_PRINTER names,
// and the clock (SOURCE_DATE_EPOCH makes listings reproducible).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/platform.h"
#include "platform/run_files.h"
#include "platform/sink.h"

namespace listovane {

struct HostSettings {
  std::string printer_path;  // absolute; "LPT1" in the start directory by default
  DriveMap drives;           // LISTOVANE_DRIVE_<letter>
  std::optional<int64_t> source_date_epoch;

  static HostSettings FromEnvironment();
};

// The printer "LPT1" of the settings: an OutputFile opened at the first byte printed and
// checked then against the other files of the run in `files`.
//
// A printer command (a setting that begins with "|") is another TextSink made here. Its
// contract, from sink.h and signal_cleanup.h: Write feeds the command's input; Finish()
// closes the input and waits, throwing IoError unless the exit status is 0 (it runs
// first, before the listing and copy files take their names); Commit() does nothing;
// Abort() sends SIGTERM before it closes the input, then reaps the child. The child is
// forked with TerminatingSignalsHeld, registered with EndChildOnSignal(pid) before the
// signals are let through again (and cleared with EndChildOnSignal(0) once reaped),
// and its signal mask is emptied before exec; exec resets the program's handlers,
// SIGPIPE included.
std::unique_ptr<TextSink> MakePrinter(const HostSettings& settings, RunFiles& files);

class HostPlatform {
 public:
  explicit HostPlatform(HostSettings settings);
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  Platform platform(std::vector<std::string> arguments);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace listovane
