// Reads and writes through the system calls, so that a failure carries errno's reason;
// an interrupted call is made again.
#include "preview/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/io_error.h"
#include "platform/output_commit.h"
#include "platform/output_file.h"
#include "platform/run_files.h"
#include "preview/preview_error.h"

namespace listovane::preview {

namespace {

// Moves bytes between memory and descriptors, and turns each failed system call or platform
// IoError into a PreviewError that names the file. Output to a path goes through the platform's
// file, opened in the constructor, filled by Write and given its place by CommitFiles; standard
// output skips that file and gets its bytes directly. A SpillFile gathers bytes in memory, moves
// them to disk a chunk at a time and later replays them into an OutputFile.
constexpr size_t kChunk = size_t{1} << 16;

std::string Reason(int error) { return std::strerror(error); }

// `path` from the current directory, as the platform's files are named.
std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  // With a null buffer getcwd allocates the result itself, hence the release through free. If it
  // fails, the path stays relative.
  const std::unique_ptr<char, decltype(&::free)> current(::getcwd(nullptr, 0), &::free);
  return current ? std::string(current.get()) + "/" + path : path;
}

// Writes all of `bytes` to `fd`; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part of the bytes; the rest goes out on the next turn.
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
    // owned_ stays false, so the destructor leaves standard input open.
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
    // From here on the name serves only for errors; a null file_ is what tells Write to use fd_.
    path_ = "standard output";
    fd_ = STDOUT_FILENO;
    return;
  }
  absolute_ = AbsolutePath(path_);
  run_files_ = std::make_unique<RunFiles>();
  // Opened at once, so that a file that cannot be written is named before anything
  // is read.
  Do([this] {
    // The platform's file is given a reference to *run_files_, which is declared before file_ and
    // so is destroyed after it.
    file_ = std::make_unique<listovane::OutputFile>(absolute_, FileRole::kPreview, *run_files_,
                                                    /*lazy=*/false, OutputOrigin{AT_FDCWD, path_});
  });
}

// Defined here because the header only forward-declares the types that the unique_ptrs delete.
OutputFile::~OutputFile() = default;

template <typename Step>
void OutputFile::Do(Step step) {
  try {
    step();
  } catch (const IoError& error) {
    throw PreviewError("cannot write", path_, error.reason());
  }
}

void OutputFile::Write(std::string_view bytes) {
  if (file_) {
    Do([this, bytes] { file_->Write(bytes); });
  } else if (!WriteAll(fd_, bytes)) {
    throw PreviewError("cannot write", path_, Reason(errno));
  }
}

void OutputFile::Close() { CommitFiles(this); }

void CommitFiles(OutputFile* first, OutputFile* second) {
  const auto file_of = [](OutputFile* file) -> TextSink* {
    // Standard output gives null just as a missing file does: its bytes have already gone out.
    return file != nullptr ? file->file_.get() : nullptr;
  };
  try {
    CommitOutputs({file_of(first), file_of(second)});
  } catch (const IoError& error) {
    // Named as it was given.
    for (const OutputFile* file : {first, second}) {
      // One commit covers both files, so the path in the error tells which of them failed.
      if (file != nullptr && file->absolute_ == error.path()) {
        throw PreviewError("cannot write", file->path_, error.reason());
      }
    }
    throw PreviewError("cannot write", error.path(), error.reason());
  }
}

SpillFile::SpillFile() {
  const char* tmpdir = std::getenv("TMPDIR");
  directory_ = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  fd_ = ::open(directory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Other errors, such as a missing directory, skip the second attempt and are thrown below with
  // their own reason.
  if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one, removed at once.
    std::string name = directory_ + "/listovane-preview-XXXXXX";
    // mkostemp writes the chosen name over the X's in place, so unlink removes the right file; the
    // open descriptor keeps its data alive.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) throw PreviewError("cannot write", directory_, Reason(errno));
}

SpillFile::~SpillFile() { ::close(fd_); }

void SpillFile::Append(std::string_view bytes) {
  pending_.append(bytes);
  // With 65,000 bytes pending, appending 1,000 reaches 66,000, past the 65,536 of kChunk, and all
  // 66,000 are written.
  if (pending_.size() >= kChunk) Flush();
}

void SpillFile::Flush() {
  if (!WriteAll(fd_, pending_)) throw PreviewError("cannot write", directory_, Reason(errno));
  pending_.clear();
}

void SpillFile::CopyTo(OutputFile& out) {
  // Without this, a tail shorter than a chunk would be missing from the copy.
  Flush();
  std::string chunk(kChunk, '\0');
  for (off_t at = 0;;) {
    // pread leaves the descriptor's own offset at the end, so a later Append still adds after the
    // earlier bytes.
    const ssize_t got = ::pread(fd_, chunk.data(), chunk.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw PreviewError("cannot read", directory_, Reason(errno));
    if (got == 0) return;
    out.Write(std::string_view(chunk.data(), static_cast<size_t>(got)));
    at += got;
  }
}

}  // namespace listovane::preview
