// The host file system: POSIX files and directories, with names looked up exactly and
// then, one path component after the other, without regard to letter case.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace listovane {

// The path of an existing entry that `path` names, each component matched exactly or
// else by the one entry of its directory equal to it without regard to case.
std::optional<std::string> ResolveCaseInsensitive(const std::string& path);

class HostFileSystem : public FileSystem {
 public:
  explicit HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}
  std::unique_ptr<ByteSource> OpenRead(const std::string& name) override;
  std::unique_ptr<TextSink> Create(const std::string& name) override;
  bool ChangeDirectory(std::string_view text) override;
  std::string CurrentDirectory() override;

 private:
  DriveMap drives_;
};

}  // namespace listovane
