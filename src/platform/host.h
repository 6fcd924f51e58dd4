// The Linux host: console on standard output, keyboard on standard input, files and
// directories through POSIX, the printer "LPT1" as the file LISTOVANE_PRINTER names (or
// the command it names after "|"), and the clock (SOURCE_DATE_EPOCH makes listings
// reproducible).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/encoding_setting.h"
#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/platform.h"
#include "platform/printer_command.h"

namespace listovane {

struct HostSettings {
  std::string printer_path;  // absolute; "LPT1" in the start directory by default
  // What follows a leading "|" of LISTOVANE_PRINTER; none: the printer is printer_path.
  std::optional<std::string> printer_command;
  std::string start_directory;  // where a printer command runs
  DriveMap drives;              // LISTOVANE_DRIVE_<letter>
  std::optional<long long> source_date_epoch;
  EncodingSetting encoding = EncodingSetting::kDecide;  // LISTOVANE_ENCODING

  static HostSettings FromEnvironment();
};

class HostPlatform {
 public:
  explicit HostPlatform(HostSettings settings);
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

  Platform platform(std::vector<std::string> arguments);
  // Ends the printer after a run that ended by itself: a file gets what is buffered, a
  // printer command its end of input, and its exit status is checked. Throws IoError.
  void FinishPrinter();
  // Ends the printer after a failed run: a file gets what is buffered (a failure is
  // ignored); a printer command is terminated before its input is closed.
  void AbortPrinter() noexcept;
  // The printer command, when the printer is one; for the signal path.
  PrinterCommand* printer_command();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  EncodingSetting encoding_;
};

// A file created on first write and written through a large buffer.
class FileSink : public TextSink {
 public:
  // `lazy`: the file is created at the first byte written, not now. A file that
  // `in_use` holds open for reading is never emptied: creating it fails instead.
  FileSink(std::string path, bool lazy, const FilesInUse* in_use);
  ~FileSink() override;
  void Write(std::string_view bytes) override;
  void Flush() override;

 private:
  void Open();
  std::string path_;
  const FilesInUse* in_use_;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace listovane
