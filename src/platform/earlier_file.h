// What an earlier file is, as far as replacing it matters: a file is replaced by a new
// one under its name only when nothing of it is lost that way (its owner, group, mode and
// access ACL carried over, no other name of it, no flag that forbids it, the same mount
// as its directory); otherwise it is written in place.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace listovane {

struct EarlierFile {
  bool regular = false;
  mode_t mode = 0;  // the type and the permission bits
  uid_t owner = 0;
  gid_t group = 0;
  // A rename would lose something of it or cannot happen: another name (a hard link),
  // an immutable or append-only flag, a mount of its own (a bind mount of one file).
  bool only_in_place = false;
  std::optional<std::string> access_acl;  // the system.posix_acl_access value
};

// The file `name` of the directory open as `directory_fd`, links not followed (the name
// is one that links were followed to); nothing when it does not exist. Sets errno and
// returns nothing for another failure too, which the caller tells apart by errno.
std::optional<EarlierFile> LookAtEarlierFile(int directory_fd, const std::string& name);

// Puts the earlier file's owner, group, mode and access ACL on the new file `fd` (and
// removes an access ACL that the directory's default ACL gave it when the earlier file
// had none). False when one of them cannot be carried over.
bool CarryOver(const EarlierFile& earlier, int fd);

}  // namespace listovane
