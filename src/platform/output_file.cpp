#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/host_paths.h"
#include "platform/io_error.h"

namespace listovane {

namespace {

constexpr std::string_view kTemporaryPrefix = ".listovane-";
constexpr int kTemporaryAttempts = 100;
// How many bytes written make the writeback of a replacing file go on.
constexpr off_t kWritebackStep = off_t{1} << 20;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

std::string RandomSuffix() {
  static_assert(sizeof(unsigned) >= 4);
  std::random_device device;
  char text[9];
  std::snprintf(text, sizeof text, "%08x", device() & 0xFFFFFFFFu);
  return text;
}

// A file in a sticky directory (such as /tmp) can be replaced by rename only by its
// owner, the directory's owner or root.
bool RenameAllowed(const std::string& target, const struct stat& existing) {
  struct stat directory;
  if (::stat(DirectoryOf(target).c_str(), &directory) != 0) return true;
  if ((directory.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = ::geteuid();
  return me == 0 || existing.st_uid == me || directory.st_uid == me;
}

}  // namespace

OutputFile::OutputFile(std::string path, FileRole role, RunFiles& files, bool lazy)
    : path_(std::move(path)),
      role_(role),
      files_(files),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
  if (!lazy) Open();
}

void OutputFile::Open() {
  opened_ = true;
  OpenFile();
  ShowRoom(0);
}

void OutputFile::OpenFile() {
  // /dev/stdout, /dev/fd/N and their kind are links into /proc that only the kernel can
  // follow: they are opened as given.
  if (UnderDeviceTree(path_)) {
    files_.AddOutput(role_, path_, IdentityOf(path_));
    OpenInPlace(path_);
    return;
  }
  target_ = FollowLinks(path_);
  const FileIdentity identity = IdentityOf(path_);
  files_.AddOutput(role_, path_, identity);
  struct stat existing;
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if ((exists && !S_ISREG(existing.st_mode)) || UnderDeviceTree(identity.resolved)) {
    OpenInPlace(target_);
    return;
  }
  // A file that may not be written is not replaced either.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    throw IoError::FromErrno("cannot create", path_);
  }
  if ((exists && !RenameAllowed(target_, existing)) ||
      !OpenTemporary(exists ? &existing : nullptr)) {
    OpenInPlace(target_);
  }
}

bool OutputFile::OpenTemporary(const struct stat* existing) {
  const std::string directory = DirectoryOf(target_);
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = JoinPath(directory, std::string(kTemporaryPrefix) + RandomSuffix());
    if (name.size() >= PATH_MAX) return false;
    // Created and registered for removal in one step as far as signals are concerned.
    const TerminatingSignalsHeld held;
    // A new file gets 0666 less the umask (and a default ACL) from the kernel; an
    // earlier file's bits are put on below.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          existing ? S_IRUSR | S_IWUSR : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      // No right to a new entry, or no inode or quota left for one: the file that is
      // there already can still be written.
      if (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENAMETOOLONG ||
          errno == ENOSPC || errno == EDQUOT) {
        return false;
      }
      throw IoError::FromErrno("cannot create", path_);
    }
    fd_ = fd;
    temporary_ = name;
    removal_.emplace(name);
    break;
  }
  if (fd_ < 0) {
    errno = EEXIST;
    throw IoError::FromErrno("cannot create", path_);
  }
  if (existing) {
    // The group is kept where the owner may give it; the permission bits always.
    struct stat created;
    if (::fstat(fd_, &created) == 0 && created.st_gid != existing->st_gid) {
      (void)::fchown(fd_, static_cast<uid_t>(-1), existing->st_gid);
    }
    if (::fchmod(fd_, existing->st_mode & kPermissionBits) != 0) {
      throw IoError::FromErrno("cannot create", path_);
    }
    // The rename over the earlier file will have the kernel write this one out.
    early_writeback_ = true;
  }
  return true;
}

void OutputFile::GoOnWithWriteback() {
  if (!writeback_) {
    try {
      writeback_.emplace(fd_);
    } catch (const std::system_error&) {
      // No thread to be had: the rename does all the writeback, as it would anyway.
      early_writeback_ = false;
      return;
    }
  }
  writeback_->Written(written_);
}

void OutputFile::OpenInPlace(const std::string& file) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) throw IoError::FromErrno("cannot create", path_);
}

size_t OutputFile::Buffered() const {
  return room_start() ? static_cast<size_t>(room_start() - buffer_.get()) : 0;
}

void OutputFile::ShowRoom(size_t used) {
  SetRoom(buffer_.get() + used, buffer_.get() + kBufferSize);
}

void OutputFile::Write(std::string_view bytes) {
  if (!opened_) Open();
  if (fd_ < 0) return;  // closed: nothing more reaches the file
  // The buffer is filled to its end before it goes out, a piece split where it ends:
  // every write but the last is one whole buffer at an offset that is a multiple of its
  // size. Writes that split pages cost the kernel about twice as much to put on disk
  // (measured at the rename that replaces an earlier file on ext4).
  size_t used = Buffered();
  while (!bytes.empty()) {
    const size_t piece = std::min(bytes.size(), kBufferSize - used);
    std::memcpy(buffer_.get() + used, bytes.data(), piece);
    used += piece;
    bytes.remove_prefix(piece);
    ShowRoom(used);
    if (used == kBufferSize) {
      Flush();
      used = 0;
    }
  }
}

void OutputFile::Flush() {
  if (fd_ < 0) return;
  const size_t used = Buffered();
  // The buffer is empty afterwards whether or not its bytes could be written.
  ShowRoom(0);
  WriteOut(used);
}

void OutputFile::WriteOut(size_t size) {
  const char* const bytes = buffer_.get();
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoError::FromErrno("cannot write", path_);
    }
    done += static_cast<size_t>(n);
  }
  const off_t before = written_;
  written_ += static_cast<off_t>(size);
  if (early_writeback_ && written_ / kWritebackStep != before / kWritebackStep) {
    GoOnWithWriteback();
  }
}

void OutputFile::CloseChecked() {
  writeback_.reset();
  const int fd = fd_;
  fd_ = -1;
  HideRoom();
  if (::close(fd) != 0 && errno != EINTR) throw IoError::FromErrno("cannot write", path_);
}

void OutputFile::Finish() {
  if (fd_ < 0) return;
  Flush();
  CloseChecked();
}

void OutputFile::Commit() {
  if (done_) return;
  Finish();
  done_ = true;
  if (temporary_.empty()) return;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    removal_.reset();
    errno = error;
    throw IoError::FromErrno("cannot write", path_);
  }
  removal_.reset();
}

void OutputFile::Abort() noexcept {
  if (done_) return;
  done_ = true;
  if (fd_ >= 0) {
    if (temporary_.empty()) {
      try {
        Flush();
      } catch (...) {
      }
    }
    writeback_.reset();
    ::close(fd_);
    fd_ = -1;
    HideRoom();
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    removal_.reset();
  }
}

}  // namespace listovane
