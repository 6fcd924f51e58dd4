// An output file of the run (the printer when it is a file or a device, the listing
// file, the copy file), replaced whole or not at all: written under a temporary name
// beside the file it replaces and renamed at commit, or written in place where a file
// cannot be replaced (a device, a FIFO, anything under /dev or /proc, a directory where
// no temporary file can be made).
#pragma once

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/early_writeback.h"
#include "platform/file_system.h"
#include "platform/run_files.h"
#include "platform/signal_cleanup.h"
#include "platform/sink.h"

namespace listovane {

class OutputFile : public TextSink {
 public:
  // Bytes are written to the file a full buffer at a time, and at Flush.
  static constexpr size_t kBufferSize = size_t{64} * 1024;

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
  // Opens the file (OpenFile) and shows the empty buffer.
  void Open();
  void OpenFile();
  // Creates the temporary file beside `target_`; false when the directory takes none.
  bool OpenTemporary(const struct stat* existing);
  // Has the bytes written so far sent towards the disk beside the run; the thread that
  // does it starts with the first call.
  void GoOnWithWriteback();
  void OpenInPlace(const std::string& file);
  void CloseChecked();
  // Writes the first `size` bytes of the buffer to the file.
  void WriteOut(size_t size);
  // The bytes in the buffer, waiting to be written.
  size_t Buffered() const;
  // Shows the buffer's free part to the writing helpers, `used` bytes being taken; or
  // hides it once the file is closed.
  void ShowRoom(size_t used);
  void HideRoom() { SetRoom(nullptr, nullptr); }

  std::string path_;
  FileRole role_;
  RunFiles& files_;
  std::string target_;     // the file that the commit replaces: `path_`, links followed
  std::string temporary_;  // empty when the file is written in place
  std::optional<RemovedOnSignal> removal_;
  int fd_ = -1;
  bool opened_ = false;
  bool done_ = false;  // committed or aborted
  off_t written_ = 0;  // bytes written to the file
  // A temporary file that replaces an earlier one has its bytes sent towards the disk
  // from its first megabyte on, by `writeback_`, which goes before the file closes.
  bool early_writeback_ = false;
  std::optional<EarlyWriteback> writeback_;
  // Filled up to the start of the room (TextSink) while the file is open.
  std::unique_ptr<char[]> buffer_;
};

}  // namespace listovane
