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
// else by the one entry of its directory equal to it without regard to case. When
// there is none, `reason` (when given) says why: the system's error text, or "more
// than one name matches".
std::optional<std::string> ResolveCaseInsensitive(const std::string& path,
                                                  std::string* reason = nullptr);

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
      : FileSystem(std::move(drives)), in_use_(in_use) {}
  std::unique_ptr<TextSink> Create(const std::string& name) override;
  std::string CurrentDirectory() override;

 protected:
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, AccessFailure& failure) override;
  bool DoEnterDirectory(const std::string& path, AccessFailure& failure) override;

 private:
  FilesInUse& in_use_;
};

}  // namespace listovane
