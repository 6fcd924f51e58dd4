// The host file system: POSIX files and directories, with names looked up exactly and
// then, one path component after the other, without regard to letter case.
#pragma once

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace listovane {

// The path of an existing entry that `path` names, each component matched exactly or
// else by the one entry of its directory equal to it without regard to case.
std::optional<std::string> ResolveCaseInsensitive(const std::string& path);

// The files open for reading (the source, a printer command file), so that an output
// file that names one of them is refused instead of emptying it under the reader.
class FilesInUse {
 public:
  void Add(dev_t device, ino_t inode) { files_.insert({device, inode}); }
  void Remove(dev_t device, ino_t inode) { files_.erase({device, inode}); }
  // True when `path` names an existing file that is open for reading.
  bool Holds(const std::string& path) const;

 private:
  std::set<std::pair<dev_t, ino_t>> files_;
};

class HostFileSystem : public FileSystem {
 public:
  HostFileSystem(DriveMap drives, FilesInUse& in_use)
      : drives_(std::move(drives)), in_use_(in_use) {}
  std::unique_ptr<ByteSource> OpenRead(const std::string& name) override;
  std::unique_ptr<TextSink> Create(const std::string& name) override;
  bool ChangeDirectory(std::string_view text) override;
  std::string CurrentDirectory() override;

 private:
  DriveMap drives_;
  FilesInUse& in_use_;
};

}  // namespace listovane
