#include "platform/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/temporary_file.h"

namespace listovane {

namespace {

std::vector<std::string> TemporaryNames(int directory_fd) {
  std::vector<std::string> names;
  const int fd = ::openat(directory_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (std::string_view(entry->d_name).starts_with(kTemporaryPrefix)) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return names;
}

// A regular file of this user that has not changed for kStaleSeconds. The change time
// counts: a rename sets it, so the earlier file that an exchange has just put under a
// temporary name is never taken for a leftover.
bool LooksLeftOver(const struct stat& st, time_t now) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_ctime + kStaleSeconds < now &&
         st.st_mtime + kStaleSeconds < now;
}

}  // namespace

void RemoveStaleTemporaries(int directory_fd, time_t now,
                            const std::function<void(const std::string&)>& removed) {
  for (const std::string& name : TemporaryNames(directory_fd)) {
    struct stat st;
    if (::fstatat(directory_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!LooksLeftOver(st, now)) continue;
    const int fd =
        ::openat(directory_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held;
    // Locked at once, and still the file that the name holds: no run has it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::fstatat(directory_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == st.st_dev && held.st_ino == st.st_ino && LooksLeftOver(st, now) &&
        ::unlinkat(directory_fd, name.c_str(), 0) == 0) {
      removed(name);
    }
    ::close(fd);
  }
}

}  // namespace listovane
