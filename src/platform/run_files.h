// The files of one run with their roles, so that an output is never another file of
// the run: not the source, not the printer command file, not another output. Files are
// told apart by device and inode, or, for one not yet there, by the path it resolves to.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace listovane {

struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  // Absolute, every symbolic link followed, "." and ".." gone; for a file not yet
  // there, its directory's resolved path and its name.
  std::string resolved;

  bool Same(const FileIdentity& other) const;
};

// The identity of the file that the absolute `path` names.
FileIdentity IdentityOf(const std::string& path);

class RunFiles {
 public:
  // Records a file opened for reading. Throws IoError ("cannot create OUTPUT: it is also
  // the ROLE") when it is an output the run has already opened.
  void AddRead(FileRole role, const FileIdentity& identity);
  // Records an output before a byte is written to it. Throws IoError ("cannot create
  // PATH: it is also the ROLE") when it is a file of the run already recorded; `path`
  // is how reports name it.
  void AddOutput(FileRole role, const std::string& path, const FileIdentity& identity);

 private:
  struct Entry {
    FileRole role;
    std::string path;
    FileIdentity identity;
  };
  static bool IsOutput(FileRole role);
  std::vector<Entry> entries_;
};

}  // namespace listovane
