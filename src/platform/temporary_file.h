// The new file that an output is written into before it takes the place of an earlier
// one. Where the file system allows it, the file has no name until the commit gives it
// one (O_TMPFILE), so a run that is killed leaves nothing behind. Elsewhere it is a
// hidden `.listovane-XXXXXXXX` file, held under an flock for as long as the run has it
// open, and removed on a terminating signal; a later run removes one whose run was
// killed (see stale_temporaries.h).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/signal_cleanup.h"

namespace listovane {

// The prefix of every name the program gives a file of its own.
inline constexpr char kTemporaryPrefix[] = ".listovane-";

// A fresh name: the prefix and eight random hexadecimal digits.
std::string RandomTemporaryName();

class TemporaryFile {
 public:
  // Creates the file in the directory open as `directory_fd` (which must outlive it),
  // with the permission bits `mode` (less the umask and a default ACL's mask). Without
  // `allow_unnamed` it is named from the start, as on a file system without O_TMPFILE.
  // Returns nothing and sets errno when the file cannot be created.
  static std::optional<TemporaryFile> Create(int directory_fd, mode_t mode, bool allow_unnamed);

  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&& other) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Closes the file and removes its name, if it still has one.
  ~TemporaryFile();

  int fd() const { return fd_; }
  // The name in its directory; empty while the file has none.
  const std::string& name() const { return name_; }

  // Gives an unnamed file a fresh name in its directory, removed on a terminating
  // signal until Disown; a named one keeps its name. Returns false and sets errno when
  // no name can be given.
  bool GiveName();
  // The name now holds another file (the earlier one, after an exchange): it is no
  // longer removed with this one.
  void Disown();
  // Closes the file, keeping whatever its name holds now. Returns false, with errno
  // set, when the close reports an error of the writes before it.
  bool Close();

 private:
  TemporaryFile(int directory_fd, int fd, std::string name);

  int directory_fd_;
  int fd_;
  std::string name_;
  std::optional<RemovedOnSignal> removal_;
};

}  // namespace listovane
