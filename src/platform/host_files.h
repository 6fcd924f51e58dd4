// The host file system: POSIX files and directories, with names looked up exactly and
// then, one path component after the other, without regard to letter case.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/file_system.h"
#include "platform/run_files.h"

namespace listovane {

// The path of an existing entry that `path` names, each component matched exactly or
// else by the one entry of its directory equal to it without regard to case. When
// there is none, `reason` (when given) says why: the system's error text, or "more
// than one name matches".
std::optional<std::string> ResolveCaseInsensitive(const std::string& path,
                                                  std::string* reason = nullptr);

class HostFileSystem : public FileSystem {
 public:
  // Every file opened or created is recorded in `run_files`, which must outlive this.
  HostFileSystem(DriveMap drives, RunFiles& run_files);
  ~HostFileSystem() override;
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;
  bool NamesFile(const std::string& name) override;
  std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) override;
  // The current directory as it was entered, links not resolved: the start directory
  // until a directory is entered, then that directory joined to the one before.
  std::string CurrentDirectory() override;

 protected:
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                         AccessFailure& failure) override;
  bool DoEnterDirectory(const std::string& path, AccessFailure& failure) override;
  bool IsStartDirectory(const std::string& path) const override;

 private:
  RunFiles& run_files_;
  std::string directory_;  // empty until first asked for or entered
  // The directory current when this was made, open, and its path once read: it is
  // entered through the descriptor, so that no path limit applies to it.
  int start_fd_ = -1;
  std::string start_;
};

}  // namespace listovane
