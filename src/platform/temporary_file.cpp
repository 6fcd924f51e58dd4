#include "platform/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace listovane {

namespace {

constexpr int kNameAttempts = 100;

// O_TMPFILE is not known to this file system (or to the kernel).
bool NoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// Whether this process can give an unnamed file a name: through AT_EMPTY_PATH, which
// needs a capability, or through its link in /proc.
bool CanNameUnnamedFiles() { return ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

std::string RandomTemporaryName() {
  static_assert(sizeof(unsigned) >= 4);
  std::random_device device;
  char text[9];
  std::snprintf(text, sizeof text, "%08x", device() & 0xFFFFFFFFu);
  return kTemporaryPrefix + std::string(text);
}

std::optional<TemporaryFile> TemporaryFile::Create(int directory_fd, mode_t mode,
                                                   bool allow_unnamed) {
  if (allow_unnamed && CanNameUnnamedFiles()) {
    const int fd = ::openat(directory_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
      // Locked as a named one is, for the moment at the commit when it has a name.
      (void)::flock(fd, LOCK_EX | LOCK_NB);
      return TemporaryFile(directory_fd, fd, "");
    }
    if (!NoUnnamedFiles(errno)) return std::nullopt;
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = RandomTemporaryName();
    // Created and registered for removal in one step as far as signals are concerned.
    const TerminatingSignalsHeld held;
    const int fd =
        ::openat(directory_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    // Held until the file is closed: a later run removes a file of this name only
    // when no run holds it (see stale_temporaries.h).
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    TemporaryFile file(directory_fd, fd, name);
    file.removal_.emplace(directory_fd, name);
    return file;
  }
  errno = EEXIST;
  return std::nullopt;
}

TemporaryFile::TemporaryFile(int directory_fd, int fd, std::string name)
    : directory_fd_(directory_fd), fd_(fd), name_(std::move(name)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : directory_fd_(other.directory_fd_), fd_(other.fd_), name_(std::move(other.name_)) {
  other.fd_ = -1;
  other.name_.clear();
  if (other.removal_) {
    other.removal_.reset();
    removal_.emplace(directory_fd_, name_);
  }
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty()) ::unlinkat(directory_fd_, name_.c_str(), 0);
}

bool TemporaryFile::GiveName() {
  if (!name_.empty()) return true;
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = RandomTemporaryName();
    const TerminatingSignalsHeld held;
    if (::linkat(fd_, "", directory_fd_, name.c_str(), AT_EMPTY_PATH) != 0 &&
        (errno == EEXIST ||
         ::linkat(AT_FDCWD, link, directory_fd_, name.c_str(), AT_SYMLINK_FOLLOW) != 0)) {
      if (errno == EEXIST) continue;
      return false;
    }
    name_ = name;
    removal_.emplace(directory_fd_, name_);
    return true;
  }
  errno = EEXIST;
  return false;
}

void TemporaryFile::Disown() {
  removal_.reset();
  name_.clear();
}

bool TemporaryFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0 || errno == EINTR;
}

}  // namespace listovane
