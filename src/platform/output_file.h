// An output file of the run (the printer when it is a file or a device, the listing
// file, the copy file), replaced whole or not at all: written under a temporary name
// beside the file it replaces and renamed at commit, or written in place where a file
// cannot be replaced (a device, a FIFO, anything under /dev or /proc, a directory where
// no temporary file can be made).
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/run_files.h"
#include "platform/signal_cleanup.h"
#include "platform/sink.h"

namespace listovane {

class OutputFile : public TextSink {
 public:
  // `path` is absolute and names the file in reports (never the temporary name).
  // `lazy`: the file is opened at the first byte written instead of now. When it opens,
  // it is checked against the other files of the run in `files`, which must outlive it.
  OutputFile(std::string path, FileRole role, RunFiles& files, bool lazy);
  ~OutputFile() override { Abort(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  void Finish() override;
  void Commit() override;
  void Abort() noexcept override;

 private:
  void Open();
  // Creates the temporary file beside `target_`; false when the directory takes none.
  bool OpenTemporary(const struct stat* existing);
  void OpenInPlace(const std::string& file);
  void CloseChecked();

  std::string path_;
  FileRole role_;
  RunFiles& files_;
  std::string target_;     // the file that the commit replaces: `path_`, links followed
  std::string temporary_;  // empty when the file is written in place
  std::optional<RemovedOnSignal> removal_;
  int fd_ = -1;
  bool opened_ = false;
  bool done_ = false;  // committed or aborted
  std::string buffer_;
};

}  // namespace listovane
