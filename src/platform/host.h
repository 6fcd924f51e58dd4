// The Linux host: console on standard output, keyboard on standard input, files and
// directories through POSIX, the printer "LPT1" as the file LISTOVANE_PRINTER names (or
// the command it names after "|"), and the clock (SOURCE_DATE_EPOCH makes listings
// reproducible).
#pragma once

#include <fcntl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/encoding_setting.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/keyword_setting.h"
#include "platform/platform.h"
#include "platform/run_files.h"
#include "platform/sink.h"

namespace listovane {

// Where the console's text goes; error reports always go to standard error.
enum class ConsoleRoute { kStandardOutput, kStandardError, kNowhere };

struct HostSettings {
  std::string printer_path;  // absolute; "LPT1" in the start directory by default
  // What follows a leading "|" of LISTOVANE_PRINTER; none: the printer is printer_path.
  std::optional<std::string> printer_command;
  std::string start_directory;  // where a printer command runs
  // The start directory, open for as long as the process runs, and the printer's path as
  // given, taken from there: a start directory deeper than the host's path limit works.
  int start_directory_fd = AT_FDCWD;
  std::string printer_given;
  DriveMap drives;  // LISTOVANE_DRIVE_<letter>
  std::optional<int64_t> source_date_epoch;
  EncodingSetting encoding = EncodingSetting::kDecide;  // LISTOVANE_ENCODING
  KeywordCase keywords = KeywordCase::kCapitalsOnly;    // LISTOVANE_KEYWORDS
  ConsoleRoute console = ConsoleRoute::kStandardOutput;

  static HostSettings FromEnvironment();
  // The printer that `value` names, read as LISTOVANE_PRINTER is: a command after "|",
  // else a path from the start directory; empty: "LPT1" there.
  void SetPrinter(const std::string& value);
  // How reports name the printer: its absolute path, or "|" and the command.
  std::string PrinterName() const;
};

// The printer "LPT1" of the settings: an OutputFile opened at the first byte printed and
// checked then against the other files of the run in `files`.
//
// For a setting that begins with "|" it is a PrinterCommand, whose place in the end of
// the run (sink.h, output_commit.h) is: Finish() closes the command's input and waits,
// throwing IoError unless the exit status is 0, before the listing and copy files take
// their names; Commit() does nothing; Abort() sends SIGTERM before it closes the input.
// A terminating signal reaches it through EndProcessGroupOnSignal (signal_cleanup.h).
std::unique_ptr<TextSink> MakePrinter(const HostSettings& settings, RunFiles& files);

class HostPlatform {
 public:
  explicit HostPlatform(const HostSettings& settings);
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  Platform platform(std::vector<std::string> arguments);
  // The same with another printer: a sink of the caller's.
  Platform platform(std::vector<std::string> arguments, TextSink& printer);
  // The files of the run, for a command that lists several sources (RunFiles).
  RunFiles& run_files();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  EncodingSetting encoding_;
  KeywordCase keywords_;
};

}  // namespace listovane
