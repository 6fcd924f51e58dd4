#include "platform/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/host_paths.h"
#include "platform/inherited_stream.h"
#include "platform/io_error.h"
#include "platform/report_name.h"
#include "platform/staged_output.h"
#include "platform/stale_temporaries.h"

namespace listovane {

namespace {

// How many bytes written make the writeback of a replacing file go on. Each step costs a
// wake of the writeback thread and a call that looks the range over; in steps of 32 MiB
// the kernel's work of putting a file on disk is no more than when the whole file is sent
// at once (in steps of 1 MiB it took a fifth more system time), and the commit is left
// with at most one step to start, a few milliseconds.
constexpr off_t kWritebackStep = off_t{1} << 25;

// No room for one more file: the earlier file is never written in place for that.
bool OutOfSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// No right to a new entry in the directory: the earlier file can still be written.
bool NoNewEntry(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The directory open as `fd`, as the kernel names it; that of `path` when it cannot.
std::string ShownDirectory(int fd, const std::string& path) {
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t length = ::readlink(link, target, sizeof target);
  if (length <= 0 || target[0] != '/' || static_cast<size_t>(length) >= sizeof target) {
    return DirectoryOf(path);
  }
  return std::string(target, static_cast<size_t>(length));
}

void SayRemoved(const std::string& directory, const std::string& name) {
  std::fflush(stdout);
  std::fprintf(stderr, "listovane: removed %s, the temporary file of a run that was ended\n",
               EscapedName(JoinPath(directory, name)).c_str());
}

}  // namespace

OutputFile::OutputFile(std::string path, FileRole role, RunFiles& files, bool lazy,
                       OutputOrigin origin)
    : path_(std::move(path)),
      origin_(std::move(origin)),
      role_(role),
      files_(files),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
  if (!lazy) Open();
}

OutputFile::~OutputFile() {
  Abort();
  if (directory_fd_ >= 0) ::close(directory_fd_);
}

void OutputFile::Fail(const char* what_failed) const {
  throw IoError::FromErrno(what_failed, path_);
}

void OutputFile::Open() {
  opened_ = true;
  OpenFile();
  ShowRoom(0);
}

void OutputFile::OpenFile() {
  if (const auto inherited = InheritedDescriptor(path_)) {
    OpenInherited(*inherited);
    return;
  }
  // Links are followed to the file they name, so that the link stays; a link into
  // /dev or /proc is followed no further than that.
  const std::string& given = origin_.path.empty() ? path_ : origin_.path;
  const std::string target = FollowLinks(given, origin_.directory_fd);
  if (const auto inherited = InheritedDescriptor(target)) {
    OpenInherited(*inherited);
    return;
  }
  FileIdentity identity = IdentityOf(path_);
  // A whole path past the host's limit is not looked at: the file is, from its origin.
  struct stat st;
  if (!identity.exists && ::fstatat(origin_.directory_fd, given.c_str(), &st, 0) == 0) {
    identity.exists = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
  }
  files_.AddOutput(role_, path_, identity);
  const std::string directory = DirectoryOf(target);
  name_ = BaseNameOf(target);
  directory_fd_ =
      ::openat(origin_.directory_fd, directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory_fd_ < 0) Fail("cannot create");
  OpenTarget((target[0] == '/' && UnderDeviceTree(target)) ||
             (!identity.resolved.empty() && UnderDeviceTree(identity.resolved)));
  if (way_ == Way::kReplaced) {
    const std::string shown = ShownDirectory(directory_fd_, path_);
    RemoveStaleTemporaries(directory_fd_, std::time(nullptr),
                           [&shown](const std::string& name) { SayRemoved(shown, name); });
  }
}

void OutputFile::OpenInherited(int descriptor) {
  // Only a descriptor the program was started with: one that the run opened itself is
  // close-on-exec, as every descriptor it opens is.
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags >= 0 && (flags & FD_CLOEXEC) != 0) {
    errno = EBADF;
    Fail("cannot create");
  }
  const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) Fail("cannot create");
  const int access = ::fcntl(fd, F_GETFL) & O_ACCMODE;
  if (access != O_WRONLY && access != O_RDWR) {
    ::close(fd);
    errno = EBADF;
    Fail("cannot create");
  }
  FileIdentity identity;
  identity.exists = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  try {
    files_.AddOutput(role_, path_, identity);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // A regular file gets the run's bytes only at the commit, at the descriptor's own
  // position, and keeps what lies beyond them (`>> log` keeps the log's earlier lines).
  if (S_ISREG(st.st_mode)) {
    OpenStaged(fd, /*truncate=*/false);
  } else {
    way_ = Way::kDirect;
    fd_ = fd;
  }
}

void OutputFile::OpenTarget(bool under_device_tree) {
  std::optional<EarlierFile> earlier = LookAtEarlierFile(directory_fd_, name_);
  if (!earlier && errno != ENOENT) Fail("cannot create");
  if (earlier && !earlier->regular) {
    OpenDirect();
    return;
  }
  // A file that may not be written is not replaced either.
  if (earlier && ::faccessat(directory_fd_, name_.c_str(), W_OK, AT_EACCESS) != 0) {
    Fail("cannot create");
  }
  if (under_device_tree && !earlier) {
    OpenDirect();
    return;
  }
  if (!under_device_tree && !(earlier && earlier->only_in_place) && OpenReplacement(earlier)) {
    return;
  }
  // Written in place: only a file that is there already, and only at the commit.
  if (!earlier) Fail("cannot create");
  const int target = ::openat(directory_fd_, name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (target < 0) Fail("cannot create");
  OpenStaged(target, /*truncate=*/true);
}

bool OutputFile::OpenReplacement(const std::optional<EarlierFile>& earlier) {
  // A new file gets 0666 less the umask (and a default ACL) from the kernel; an earlier
  // file's owner, group, mode and ACL are put on below.
  std::optional<TemporaryFile> file =
      TemporaryFile::Create(directory_fd_, earlier ? S_IRUSR | S_IWUSR : 0666, true);
  if (!file) {
    const int error = errno;
    if (OutOfSpace(error) || !earlier || !NoNewEntry(error)) Fail("cannot create");
    errno = error;
    return false;
  }
  if (earlier && !CarryOver(*earlier, file->fd())) return false;
  replacement_.emplace(std::move(*file));
  way_ = Way::kReplaced;
  fd_ = replacement_->fd();
  // The commit will have the kernel write this one out before the earlier file goes.
  early_writeback_ = earlier.has_value();
  return true;
}

void OutputFile::OpenStaged(int target_fd, bool truncate) {
  target_fd_ = target_fd;
  truncate_target_ = truncate;
  way_ = Way::kStaged;
  fd_ = OpenStagingFile(path_);
}

void OutputFile::OpenDirect() {
  way_ = Way::kDirect;
  fd_ = ::openat(directory_fd_, name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY,
                 0666);
  if (fd_ < 0) Fail("cannot create");
}

void OutputFile::GoOnWithWriteback() {
  if (!writeback_) {
    try {
      writeback_.emplace(fd_);
    } catch (const std::system_error&) {
      // No thread to be had: the commit does all the writeback, as it would anyway.
      early_writeback_ = false;
      return;
    }
  }
  writeback_->Written(written_);
}

size_t OutputFile::Buffered() const {
  return room_start() ? static_cast<size_t>(room_start() - buffer_.get()) : 0;
}

void OutputFile::ShowRoom(size_t used) {
  SetRoom(buffer_.get() + used, buffer_.get() + kBufferSize);
}

void OutputFile::Write(std::string_view bytes) {
  if (!opened_) Open();
  if (finished_ || fd_ < 0) return;  // closed: nothing more reaches the file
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
  if (finished_ || fd_ < 0) return;
  const size_t used = Buffered();
  // The buffer is empty afterwards whether or not its bytes could be written.
  ShowRoom(0);
  WriteOut(used);
}

void OutputFile::WriteOut(size_t size) {
  const char* const bytes = buffer_.get();
  size_t done = 0;
  while (done < size) {
    const ssize_t written = ::write(fd_, bytes + done, size - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write");
    }
    done += static_cast<size_t>(written);
  }
  const off_t before = written_;
  written_ += static_cast<off_t>(size);
  if (early_writeback_ && written_ / kWritebackStep != before / kWritebackStep) {
    GoOnWithWriteback();
  }
}

void OutputFile::Finish() {
  if (finished_ || fd_ < 0) return;
  Flush();
  finished_ = true;
  HideRoom();
  writeback_.reset();
  if (way_ == Way::kDirect) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("cannot write");
  }
}

void OutputFile::TakePlace() {
  if (done_ || placed_ || !replacement_) return;
  Finish();
  // The writeback that a rename over the earlier file would start (ext4 does, so that
  // a crash cannot leave an empty file in its place), started here for the exchange.
  if (early_writeback_) (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (!replacement_->GiveName()) Fail("cannot write");
  if (!exchange_.Place(directory_fd_, replacement_->name(), name_)) {
    const int error = errno;
    replacement_.reset();
    fd_ = -1;
    errno = error;
    Fail("cannot write");
  }
  // The temporary name holds the earlier file now, or nothing.
  replacement_->Disown();
  placed_ = true;
  fd_ = -1;
  if (!replacement_->Close()) {
    const int error = errno;
    exchange_.Undo();
    placed_ = false;
    errno = error;
    Fail("cannot write");
  }
}

void OutputFile::CopyIntoPlace() {
  if (done_ || way_ != Way::kStaged || target_fd_ < 0) return;
  Finish();
  // An inherited descriptor may be the console's own (/dev/stdout): what the console
  // wrote before goes first.
  if (!truncate_target_) std::fflush(stdout);
  CopyStaged(StagedCopy{fd_, written_, target_fd_, truncate_target_, path_}, buffer_.get(),
             kBufferSize);
  const int target = target_fd_;
  target_fd_ = -1;
  if (::close(target) != 0 && errno != EINTR) {
    const std::string reason = std::strerror(errno);
    throw IoError("cannot write", path_, reason + "; " + path_ + " may be damaged");
  }
}

void OutputFile::GiveBackPlace() noexcept {
  if (!placed_) return;
  exchange_.Undo();
  placed_ = false;
}

void OutputFile::Commit() {
  if (done_) return;
  Finish();
  TakePlace();
  try {
    CopyIntoPlace();
  } catch (...) {
    GiveBackPlace();
    throw;
  }
  exchange_.Drop();
  placed_ = false;
  done_ = true;
  CloseAll();
}

void OutputFile::Abort() noexcept {
  if (done_) return;
  done_ = true;
  GiveBackPlace();
  writeback_.reset();
  if (way_ == Way::kDirect && fd_ >= 0 && !finished_) {
    // What went straight to a device is pushed out as far as it goes.
    try {
      Flush();
    } catch (...) {
    }
  }
  CloseAll();
}

void OutputFile::CloseAll() noexcept {
  HideRoom();
  writeback_.reset();
  if (replacement_) {
    fd_ = -1;  // the replacement's own
    replacement_.reset();
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (target_fd_ >= 0) ::close(target_fd_);
  target_fd_ = -1;
}

}  // namespace listovane
