// An output that must be written into the earlier file itself (a file that cannot be
// replaced by rename) is first written into a staging file of its own, an unnamed file
// in $TMPDIR or /tmp, and copied into the earlier file only at the commit, after every
// other output has taken its place: a run that fails or is ended never touches it.
#pragma once

#include <sys/types.h>

#include <string>

namespace listovane {

// Opens a staging file: unnamed where the file system allows it, else removed as soon
// as it is created. Throws IoError ("cannot create PATH: ...", PATH the output's path)
// when none can be made.
int OpenStagingFile(const std::string& path);

struct StagedCopy {
  int staging_fd;    // holds the bytes, from offset 0
  off_t size;        // how many
  int target_fd;     // the earlier file, open for writing at the offset the copy starts
  bool truncate;     // the file ends where the copy does (false for an inherited stream)
  std::string path;  // how reports name the file
};

// Copies the staged bytes into the file through `buffer` (of `buffer_size` bytes): the
// room they need reserved first, so that a full disk fails before a byte is written,
// then written, then the file cut to their end. Throws IoError; once bytes have been
// written, its reason says that the file may be damaged.
void CopyStaged(const StagedCopy& copy, char* buffer, size_t buffer_size);

}  // namespace listovane
