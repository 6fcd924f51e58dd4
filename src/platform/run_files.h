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

// One run has one of these. A command that lists several sources in turn keeps one for
// all of them: each source begins with BeginSource, and the outputs of the sources
// before it stay recorded under their names, so that no two sources of the command
// write the same file. What is recorded before the first source (the printer and the
// PDF of the whole command) belongs to every source.
class RunFiles {
 public:
  // Begins the files of the source `name` (as given): what the run of the source before
  // read is forgotten; what it wrote stays.
  void BeginSource(const std::string& name);
  // Whether an output of the whole command in `role` turned out to be a file of a
  // source's run: it must then not be written at all.
  bool Refused(FileRole role) const;
  // Records a file opened for reading. Throws IoError ("cannot create OUTPUT: it is also
  // the ROLE") when it is an output the run has already opened.
  void AddRead(FileRole role, const FileIdentity& identity);
  // Records an output before a byte is written to it. Throws IoError ("cannot create
  // PATH: it is also the ROLE") when it is a file of the run already recorded, or
  // ("cannot create PATH: it is also the listing of NAME") an output of an earlier
  // source of the command; `path` is how reports name it.
  void AddOutput(FileRole role, const std::string& path, const FileIdentity& identity);

 private:
  struct Entry {
    FileRole role;
    std::string path;
    FileIdentity identity;
    int source;  // the index in sources_ of the source whose run recorded it; -1: none
  };
  static bool IsOutput(FileRole role);
  // Records that a file of a source's run was `entry`, when it is the whole command's.
  void Refuse(const Entry& entry);
  // The index of the source being listed; -1 before the first.
  int Current() const;
  // Whether `entry` is an output of an earlier source of the command.
  bool Earlier(const Entry& entry) const;
  std::vector<Entry> entries_;
  std::vector<std::string> sources_;  // the command's sources as given, the current one last
  std::vector<FileRole> refused_;
};

}  // namespace listovane
