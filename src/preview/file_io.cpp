// Reads and writes through stdio so that a failure carries errno's reason.
#include "preview/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "preview/preview_error.h"

namespace listovane::preview {

namespace {

constexpr size_t kChunk = 1 << 16;

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw PreviewError("cannot read", path, Reason(errno));
  std::string bytes;
  char chunk[kChunk];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) throw PreviewError("cannot read", path, Reason(error));
  return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  if (path == "-") {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
        std::fflush(stdout) != 0) {
      throw PreviewError("cannot write", "standard output", Reason(errno));
    }
    return;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw PreviewError("cannot write", path, Reason(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = written ? 0 : errno;
  if (std::fclose(file) != 0 && written) throw PreviewError("cannot write", path, Reason(errno));
  if (!written) throw PreviewError("cannot write", path, Reason(write_error));
}

}  // namespace listovane::preview
