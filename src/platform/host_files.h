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
// else by the one entry of its directory equal to it without regard to case.
std::optional<std::string> ResolveCaseInsensitive(const std::string& path);

class HostFileSystem : public FileSystem {
 public:
  // Every file opened or created is recorded in `run_files`, which must outlive this.
  HostFileSystem(DriveMap drives, RunFiles& run_files)
      : drives_(std::move(drives)), run_files_(run_files) {}
  std::unique_ptr<ByteSource> OpenRead(const std::string& name, FileRole role) override;
  std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) override;
  bool ChangeDirectory(std::string_view text) override;
  std::string CurrentDirectory() override;

 private:
  DriveMap drives_;
  RunFiles& run_files_;
};

}  // namespace listovane
