#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/calendar.h"
#include "platform/io_error.h"
#include "platform/output_file.h"

namespace listovane {

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

constexpr const char* kAmbiguous = "more than one name matches";
constexpr const char* kNotRegular = "not a regular file";

// The one entry of `directory` whose name equals `name` without regard to case. None
// (also when the directory cannot be listed) leaves `reason` alone; two or more set it.
std::optional<std::string> FindFolded(const std::string& directory, const std::string& name,
                                      std::string& reason) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  if (matches > 1) reason = kAmbiguous;
  if (matches != 1) return std::nullopt;
  return found;
}

class FileSource : public ByteSource {
 public:
  // Takes `fd`, whose state when it was opened is `opened`; `path` (absolute) names the
  // file in reports.
  FileSource(int fd, const struct stat& opened, std::string path)
      : fd_(fd), size_(opened.st_size), modified_(opened.st_mtim), path_(std::move(path)) {}
  ~FileSource() override { ::close(fd_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  size_t Read(char* buffer, size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) throw IoError::FromErrno("cannot read", path_);
    }
  }
  void Rewind() override {
    if (::lseek(fd_, 0, SEEK_SET) < 0) throw IoError::FromErrno("cannot rewind", path_);
  }
  std::optional<DateTime> Modified() const override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return std::nullopt;
    return LocalDateTime(static_cast<int64_t>(st.st_mtime));
  }
  void CheckUnchanged() const override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw IoError::FromErrno("cannot read", path_);
    if (st.st_size != size_ || st.st_mtim.tv_sec != modified_.tv_sec ||
        st.st_mtim.tv_nsec != modified_.tv_nsec) {
      throw IoError("cannot list", path_, "it changed while it was read");
    }
  }

 private:
  int fd_;
  off_t size_;
  timespec modified_;
  std::string path_;
};

}  // namespace

std::optional<std::string> ResolveCaseInsensitive(const std::string& path, std::string* reason) {
  std::string why = std::strerror(ENOENT);
  const auto fail = [&why, reason]() -> std::optional<std::string> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (path.empty()) return fail();
  if (Exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  size_t start = 0;
  while (start < path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string next =
        resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + "/" + part;
    if (!Exists(next)) {
      // Only a name that is not there may be found in another case; a component that
      // is no directory, a search permission denied or a name too long stay failures.
      const int error = errno;
      if (error != ENOENT) why = std::strerror(error);
      if (error != ENOENT || part == "." || part == "..") return fail();
      const auto folded = FindFolded(resolved, part, why);
      if (!folded) return fail();
      next = resolved.empty() || resolved.back() == '/' ? resolved + *folded
                                                        : resolved + "/" + *folded;
    }
    resolved = next;
  }
  if (resolved.empty()) return fail();
  return resolved;
}

std::unique_ptr<ByteSource> HostFileSystem::DoOpenRead(const std::string& name, FileRole role,
                                                       AccessFailure& failure) {
  const auto path = ResolveCaseInsensitive(name, &failure.reason);
  if (!path) {
    failure.path = AbsolutePath(name);
    return nullptr;
  }
  failure.path = AbsolutePath(*path);
  // Not blocking, so that a pipe without a writer cannot hang the open; only regular
  // files are taken, since the source is read twice and a device may never end.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failure.reason = std::strerror(errno);
    return nullptr;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    failure.reason = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegular;
    ::close(fd);
    return nullptr;
  }
  auto source = std::make_unique<FileSource>(fd, st, failure.path);
  FileIdentity identity = IdentityOf(failure.path);
  identity.exists = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  run_files_.AddRead(role, identity);
  return source;
}

HostFileSystem::HostFileSystem(DriveMap drives, RunFiles& run_files)
    : FileSystem(std::move(drives)),
      run_files_(run_files),
      start_fd_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

HostFileSystem::~HostFileSystem() {
  if (start_fd_ >= 0) ::close(start_fd_);
}

bool HostFileSystem::NamesFile(const std::string& name) {
  if (!FitsHostLimits(name)) return false;
  const auto path = ResolveCaseInsensitive(name);
  struct stat st;
  return path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<TextSink> HostFileSystem::Create(const std::string& name, FileRole role) {
  return std::make_unique<OutputFile>(AbsolutePath(name), role, run_files_, /*lazy=*/false,
                                      OutputOrigin{AT_FDCWD, name});
}

bool HostFileSystem::IsStartDirectory(const std::string& path) const {
  return start_fd_ >= 0 && !start_.empty() && path == start_;
}

bool HostFileSystem::DoEnterDirectory(const std::string& path, AccessFailure& failure) {
  if (IsStartDirectory(path) && ::fchdir(start_fd_) == 0) {
    directory_ = start_;
    return true;
  }
  const auto resolved = ResolveCaseInsensitive(path, &failure.reason);
  // Taken before the change: a relative path is joined to the directory it leaves.
  const std::string entered = AbsolutePath(resolved.value_or(path));
  if (resolved && ::chdir(resolved->c_str()) == 0) {
    directory_ = entered;
    return true;
  }
  if (resolved) failure.reason = std::strerror(errno);
  failure.path = entered;
  return false;
}

std::string HostFileSystem::CurrentDirectory() {
  // The host's own current directory has its links resolved: it is read only once, and
  // every change after that is followed as text.
  if (directory_.empty()) {
    // Of any depth: a directory deeper than PATH_MAX is read one level at a time.
    const std::unique_ptr<char, decltype(&::free)> path(::getcwd(nullptr, 0), &::free);
    if (!path) throw IoError::FromErrno("cannot read the current directory", ".");
    directory_ = path.get();
    if (start_.empty()) start_ = directory_;
  }
  return directory_;
}

}  // namespace listovane
