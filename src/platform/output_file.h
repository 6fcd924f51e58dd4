// An output file of the run (the printer when it is a file or a device, the listing
// file, the copy file), replaced whole or not at all. It takes one of three ways, chosen
// when it opens:
// - replaced: written into a new file beside the earlier one (unnamed until the commit,
//   see temporary_file.h) that takes its name at the commit, the earlier file kept until
//   every output has its place (file_exchange.h);
// - staged: a regular file that cannot be replaced without losing something of it (see
//   earlier_file.h), that lies under /dev or /proc, that is an inherited descriptor, or
//   whose directory takes no new file, is written into a staging file and copied into
//   the earlier file at the commit (staged_output.h);
// - direct: a device, a FIFO or another file that is not regular is written as the run
//   goes.
#pragma once

#include <fcntl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/earlier_file.h"
#include "platform/early_writeback.h"
#include "platform/file_exchange.h"
#include "platform/file_system.h"
#include "platform/run_files.h"
#include "platform/sink.h"
#include "platform/temporary_file.h"

namespace listovane {

// Where an output is opened from: `path` taken from the directory open as
// `directory_fd`; an empty `path` stands for the output's own absolute path. So a file of
// a directory deeper than the host's path limit is opened by a path that fits.
struct OutputOrigin {
  int directory_fd = AT_FDCWD;
  std::string path;
};

class OutputFile : public TextSink {
 public:
  // Bytes are written to the file a full buffer at a time, and at Flush.
  static constexpr size_t kBufferSize = size_t{64} * 1024;

  // `path` is absolute and names the file in reports (never a temporary name).
  // `lazy`: the file is opened at the first byte written instead of now. When it opens,
  // it is checked against the other files of the run in `files`, which must outlive it.
  // `origin` says where it is opened from.
  OutputFile(std::string path, FileRole role, RunFiles& files, bool lazy, OutputOrigin origin = {});
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  void Finish() override;
  void TakePlace() override;
  void CopyIntoPlace() override;
  void GiveBackPlace() noexcept override;
  void Commit() override;
  void Abort() noexcept override;

 private:
  enum class Way { kReplaced, kStaged, kDirect };

  // Opens the file (OpenFile) and shows the empty buffer.
  void Open();
  void OpenFile();
  void OpenInherited(int descriptor);
  // Chooses the way for the file `name_` of `directory_fd_`.
  void OpenTarget(bool under_device_tree);
  // Creates the new file that replaces `earlier` (none: a file not yet there); false
  // when the file must be written in place instead.
  bool OpenReplacement(const std::optional<EarlierFile>& earlier);
  // Stages the bytes for the file open as `target_fd`, written at the commit.
  void OpenStaged(int target_fd, bool truncate);
  void OpenDirect();
  // Has the bytes written so far sent towards the disk beside the run; the thread that
  // does it starts with the first call.
  void GoOnWithWriteback();
  // Writes the first `size` bytes of the buffer to the file.
  void WriteOut(size_t size);
  // The bytes in the buffer, waiting to be written.
  size_t Buffered() const;
  // Shows the buffer's free part to the writing helpers, `used` bytes being taken; or
  // hides it once the file is closed.
  void ShowRoom(size_t used);
  void HideRoom() { SetRoom(nullptr, nullptr); }
  [[noreturn]] void Fail(const char* what_failed) const;
  void CloseAll() noexcept;

  std::string path_;
  OutputOrigin origin_;
  FileRole role_;
  RunFiles& files_;
  Way way_ = Way::kDirect;
  int directory_fd_ = -1;  // the directory of the file the commit replaces
  std::string name_;       // that file's name in it: `path_`'s, links followed
  std::optional<TemporaryFile> replacement_;
  FileExchange exchange_;
  int fd_ = -1;         // where the bytes go; owned unless it is the replacement's
  int target_fd_ = -1;  // a staged file's destination, written at the commit
  bool truncate_target_ = true;
  bool opened_ = false;
  bool finished_ = false;
  bool placed_ = false;
  bool done_ = false;  // committed or aborted
  off_t written_ = 0;  // bytes written to `fd_`
  // A replacement of an earlier file has its bytes sent towards the disk 32 MiB at a
  // time, by `writeback_`, which goes before the file closes.
  bool early_writeback_ = false;
  std::optional<EarlyWriteback> writeback_;
  // Filled up to the start of the room (TextSink) while the file is open.
  std::unique_ptr<char[]> buffer_;
};

}  // namespace listovane
