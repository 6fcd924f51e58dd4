#include "platform/earlier_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace listovane {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr mode_t kModeBits = 07777;

// The mount a name lies on, or 0 when the file system does not say.
uint64_t MountOf(int directory_fd, const char* name, int flags) {
  struct statx st;
  if (::statx(directory_fd, name, flags, STATX_MNT_ID, &st) != 0) return 0;
  return (st.stx_mask & STATX_MNT_ID) != 0 ? st.stx_mnt_id : 0;
}

// Reads the access ACL through `get`: true with `acl` empty when there is none.
template <typename Get>
bool ReadAcl(Get get, std::optional<std::string>& acl) {
  for (;;) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) {
      if (errno == ENODATA || errno == EOPNOTSUPP) {
        acl.reset();
        return true;
      }
      return false;
    }
    std::string value(static_cast<size_t>(size), '\0');
    const ssize_t got = get(value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (got < 0) return false;
    value.resize(static_cast<size_t>(got));
    acl = std::move(value);
    return true;
  }
}

// The access ACL of the file, read through a descriptor when it can be opened for
// reading, else through its path below the directory's link in /proc.
bool AccessAclOf(int directory_fd, const std::string& name, std::optional<std::string>& acl) {
  const int fd = ::openat(directory_fd, name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    const bool read = ReadAcl(
        [fd](char* value, size_t size) { return ::fgetxattr(fd, kAccessAcl, value, size); }, acl);
    ::close(fd);
    return read;
  }
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d/", directory_fd);
  const std::string whole = path + name;
  return ReadAcl(
      [&whole](char* value, size_t size) {
        return ::lgetxattr(whole.c_str(), kAccessAcl, value, size);
      },
      acl);
}

}  // namespace

std::optional<EarlierFile> LookAtEarlierFile(int directory_fd, const std::string& name) {
  struct statx st;
  if (::statx(directory_fd, name.c_str(), AT_SYMLINK_NOFOLLOW,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID | STATX_NLINK, &st) != 0) {
    return std::nullopt;
  }
  EarlierFile earlier;
  earlier.mode = st.stx_mode;
  earlier.regular = S_ISREG(st.stx_mode);
  earlier.owner = st.stx_uid;
  earlier.group = st.stx_gid;
  if (!earlier.regular) return earlier;
  const uint64_t mount = MountOf(directory_fd, name.c_str(), AT_SYMLINK_NOFOLLOW);
  const uint64_t directory_mount = MountOf(directory_fd, "", AT_EMPTY_PATH);
  earlier.only_in_place = st.stx_nlink != 1 ||
                          (st.stx_attributes & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0 ||
                          mount != directory_mount;
  // An ACL that cannot be read cannot be carried over.
  if (!AccessAclOf(directory_fd, name, earlier.access_acl)) earlier.only_in_place = true;
  return earlier;
}

bool CarryOver(const EarlierFile& earlier, int fd) {
  if (earlier.access_acl) {
    if (::fsetxattr(fd, kAccessAcl, earlier.access_acl->data(), earlier.access_acl->size(), 0) !=
        0) {
      return false;
    }
  } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
    return false;
  }
  struct stat created;
  if (::fstat(fd, &created) != 0) return false;
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
  if ((created.st_uid != earlier.owner || created.st_gid != earlier.group) &&
      ::fchown(fd, earlier.owner, earlier.group) != 0) {
    return false;
  }
  if (::fchmod(fd, earlier.mode & kModeBits) != 0 || ::fstat(fd, &created) != 0) return false;
  // A bit the kernel would not set (set-group-ID for a group one is not in) is lost.
  return (created.st_mode & kModeBits) == (earlier.mode & kModeBits) &&
         created.st_uid == earlier.owner && created.st_gid == earlier.group;
}

}  // namespace listovane
