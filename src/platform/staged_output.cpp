/*
 * Gives an output's bytes a scratch file, then copies them over the target descriptor. The caller
 * owns the descriptor from OpenStagingFile, fills it and hands it to CopyStaged, which reserves
 * space, writes and trims in that order. A failure that ends either step is thrown as IoError with
 * its reason from errno.
 */
#include "platform/staged_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io_error.h"

namespace listovane {

namespace {

// A relative or empty TMPDIR is ignored, so the place never depends on the working directory.
std::string StagingDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && tmpdir[0] == '/') return tmpdir;
  return "/tmp";
}

[[noreturn]] void Damaged(const StagedCopy& copy, bool touched) {
  const std::string reason = std::strerror(errno);
  throw IoError("cannot write", copy.path,
                touched ? reason + "; " + copy.path + " may be damaged" : reason);
}

}  // namespace

int OpenStagingFile(const std::string& path) {
  const std::string directory = StagingDirectory();
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // mkostemp replaces the X's in place, so `name` then holds the path to unlink.
  std::string name = directory + "/.listovane-stage-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    throw IoError("cannot create", path,
                  "no staging file in " + directory + ": " + std::strerror(errno));
  }
  ::unlink(name.c_str());
  return fd;
}

void CopyStaged(const StagedCopy& copy, char* buffer, size_t buffer_size) {
  const off_t start = copy.truncate ? 0 : ::lseek(copy.target_fd, 0, SEEK_CUR);
  // Other errors, such as a file system without fallocate, let the copy go on unreserved.
  if (copy.size > 0 &&
      ::fallocate(copy.target_fd, FALLOC_FL_KEEP_SIZE, start < 0 ? 0 : start, copy.size) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EIO)) {
    Damaged(copy, false);
  }
  bool touched = false;
  off_t done = 0;
  while (done < copy.size) {
    const size_t want =
        static_cast<size_t>(std::min(static_cast<off_t>(buffer_size), copy.size - done));
    // Reading by offset needs no rewind after the writes that filled the staging file.
    const ssize_t got = ::pread(copy.staging_fd, buffer, want, done);
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) errno = EIO;  // the staging file is shorter than what was written
      Damaged(copy, touched);
    }
    size_t put = 0;
    while (put < static_cast<size_t>(got)) {
      const ssize_t written = ::write(copy.target_fd, buffer + put, static_cast<size_t>(got) - put);
      if (written < 0) {
        if (errno == EINTR) continue;
        Damaged(copy, touched);
      }
      touched = true;
      put += static_cast<size_t>(written);
    }
    done += got;
  }
  // Until here a longer earlier file keeps its old tail; with size 0 this call alone empties it.
  if (copy.truncate && ::ftruncate(copy.target_fd, copy.size) != 0) Damaged(copy, touched);
}

}  // namespace listovane
