// Reads and writes through the system calls, so that a failure carries errno's reason;
// an interrupted call is made again.
#include "preview/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "preview/preview_error.h"

namespace listovane::preview {

namespace {

constexpr size_t kChunk = size_t{1} << 16;

std::string Reason(int error) { return std::strerror(error); }

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  InputFile file(path, path);
  std::string bytes;
  char chunk[kChunk];
  size_t got = 0;
  while ((got = file.Read(chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
  return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.Write(bytes);
  file.Close();
}

InputFile::InputFile(const std::string& path, std::string name) : name_(std::move(name)) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw PreviewError("cannot read", name_, Reason(errno));
  owned_ = true;
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

size_t InputFile::Read(char* buffer, size_t size) {
  while (true) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) throw PreviewError("cannot read", name_, Reason(errno));
  }
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_ == "-") {
    path_ = "standard output";
    fd_ = STDOUT_FILENO;
    return;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw PreviewError("cannot write", path_, Reason(errno));
  owned_ = true;
}

OutputFile::~OutputFile() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void OutputFile::Write(std::string_view bytes) {
  if (!WriteAll(fd_, bytes)) throw PreviewError("cannot write", path_, Reason(errno));
}

void OutputFile::Close() {
  const int fd = std::exchange(fd_, -1);
  if (owned_ && ::close(fd) != 0 && errno != EINTR) {
    throw PreviewError("cannot write", path_, Reason(errno));
  }
}

SpillFile::SpillFile() {
  const char* tmpdir = std::getenv("TMPDIR");
  directory_ = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  fd_ = ::open(directory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one, removed at once.
    std::string name = directory_ + "/listovane-preview-XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) throw PreviewError("cannot write", directory_, Reason(errno));
}

SpillFile::~SpillFile() { ::close(fd_); }

void SpillFile::Append(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kChunk) Flush();
}

void SpillFile::Flush() {
  if (!WriteAll(fd_, pending_)) throw PreviewError("cannot write", directory_, Reason(errno));
  pending_.clear();
}

void SpillFile::CopyTo(OutputFile& out) {
  Flush();
  std::string chunk(kChunk, '\0');
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd_, chunk.data(), chunk.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw PreviewError("cannot read", directory_, Reason(errno));
    if (got == 0) return;
    out.Write(std::string_view(chunk.data(), static_cast<size_t>(got)));
    at += got;
  }
}

}  // namespace listovane::preview
