#include "platform/file_exchange.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/temporary_file.h"

namespace listovane {

namespace {

constexpr int kNameAttempts = 100;

// A fresh name that holds the file `target` too (a hard link), or that the file has been
// moved to when the file system takes no hard link. Empty (errno set) when neither works.
std::string KeepAside(int directory_fd, const std::string& target) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string aside = RandomTemporaryName();
    if (::linkat(directory_fd, target.c_str(), directory_fd, aside.c_str(), 0) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) return "";
    if (::renameat2(directory_fd, target.c_str(), directory_fd, aside.c_str(), RENAME_NOREPLACE) ==
        0) {
      return aside;
    }
    if (errno == EEXIST) continue;
    return "";
  }
  errno = EEXIST;
  return "";
}

bool IsDirectory(int directory_fd, const char* name) {
  struct stat st;
  return ::fstatat(directory_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool FileExchange::Place(int directory_fd, const std::string& temporary,
                         const std::string& target) {
  directory_fd_ = directory_fd;
  target_ = target;
  const char* from = temporary.c_str();
  const char* to = target.c_str();
  if (can_exchange_) {
    if (::renameat2(directory_fd, from, directory_fd, to, RENAME_EXCHANGE) == 0) {
      // A directory that took the name meanwhile keeps it, as a rename would leave it.
      if (IsDirectory(directory_fd, from)) {
        (void)::renameat2(directory_fd, from, directory_fd, to, RENAME_EXCHANGE);
        errno = EISDIR;
        return false;
      }
      aside_ = temporary;
      exchanged_ = true;
      placed_ = true;
      return true;
    }
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) return false;
  }
  struct stat earlier;
  if (::fstatat(directory_fd, to, &earlier, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return false;
    // No earlier file: the name is taken, unless one appeared meanwhile.
    if (::renameat2(directory_fd, from, directory_fd, to, RENAME_NOREPLACE) == 0 ||
        (errno == EINVAL && ::renameat(directory_fd, from, directory_fd, to) == 0)) {
      placed_ = true;
      return true;
    }
    return false;
  }
  if (S_ISDIR(earlier.st_mode)) {
    errno = EISDIR;
    return false;
  }
  // No exchange on this file system: the earlier file keeps a second name first.
  aside_ = KeepAside(directory_fd, target);
  if (aside_.empty()) return false;
  if (::renameat(directory_fd, from, directory_fd, to) != 0) {
    const int error = errno;
    (void)::renameat(directory_fd, aside_.c_str(), directory_fd, to);
    aside_.clear();
    errno = error;
    return false;
  }
  placed_ = true;
  return true;
}

void FileExchange::Undo() noexcept {
  if (!placed_) return;
  placed_ = false;
  if (aside_.empty()) {
    ::unlinkat(directory_fd_, target_.c_str(), 0);
    return;
  }
  const char* aside = aside_.c_str();
  const char* target = target_.c_str();
  // The earlier file gets its name back: exchanged again, so that the new file is under
  // the other name and goes; or moved back over the new file.
  if (exchanged_ &&
      ::renameat2(directory_fd_, aside, directory_fd_, target, RENAME_EXCHANGE) == 0) {
    ::unlinkat(directory_fd_, aside, 0);
  } else {
    (void)::renameat(directory_fd_, aside, directory_fd_, target);
  }
  aside_.clear();
}

void FileExchange::Drop() noexcept {
  if (!placed_) return;
  placed_ = false;
  if (!aside_.empty()) ::unlinkat(directory_fd_, aside_.c_str(), 0);
  aside_.clear();
}

}  // namespace listovane
