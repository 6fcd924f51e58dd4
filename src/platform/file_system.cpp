// The parts of file access that every file system shares: the host's limits on names
// and paths, drive letters, and absolute paths for error reports.
#include "platform/file_system.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace listovane {

namespace {

// A lone letter is an ordinary name; "C:" is the shortest drive text. The cast matters because
// std::isalpha is undefined for the negative values that bytes above 127 may have as char.
bool IsDriveText(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
}

AccessFailure TooLong(FileSystem& files, std::string_view path) {
  return {files.AbsolutePath(path), std::strerror(ENAMETOOLONG)};
}

}  // namespace

bool IsRootedDirectoryText(std::string_view text) {
  return (!text.empty() && (text[0] == '/' || text[0] == '\\')) || IsDriveText(text);
}

// Lengths are counted in bytes, not letters, and a component of exactly 255 bytes still fits. For
// "ab/c" the loop measures bytes 0 to 2, then 3 to 4, and stops when start becomes 5, past the
// size of 4. A trailing "/" just adds an empty last component.
bool FitsHostLimits(std::string_view path) {
  if (path.size() > kMaxPathBytes) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end - start > kMaxNameBytes) return false;
    start = end + 1;
  }
  return true;
}

std::string_view RoleName(FileRole role) {
  switch (role) {
    case FileRole::kSource:
      return "source file";
    case FileRole::kCommandFile:
      return "printer command file";
    case FileRole::kPrinter:
      return "printer";
    case FileRole::kListing:
      return "listing file";
    case FileRole::kCopy:
      return "copy file";
    case FileRole::kPdf:
      return "PDF";
    case FileRole::kPreview:
      return "preview";
  }
  return "file";
}

std::unique_ptr<ByteSource> FileSystem::OpenRead(const std::string& name, FileRole role,
                                                 AccessFailure& failure) {
  // The limits are checked here, before the virtual call, so an implementation of DoOpenRead is
  // not handed an overlong name by this path.
  if (!FitsHostLimits(name)) {
    failure = TooLong(*this, name);
    return nullptr;
  }
  return DoOpenRead(name, role, failure);
}

std::unique_ptr<ByteSource> FileSystem::OpenRead(const std::string& name, FileRole role) {
  AccessFailure ignored;
  return OpenRead(name, role, ignored);
}

bool FileSystem::EnterDirectory(const std::string& path, AccessFailure& failure) {
  if (!FitsHostLimits(path) && !IsStartDirectory(path)) {
    failure = TooLong(*this, path);
    return false;
  }
  return DoEnterDirectory(path, failure);
}

bool FileSystem::EnterDirectory(const std::string& path) {
  AccessFailure ignored;
  return EnterDirectory(path, ignored);
}

// With C mapped to "/srv/c", "c:\SRC\A" gives "/srv/c/" after the drive is handled, then "SRC\A"
// is appended as "SRC/A". The separators after the colon are dropped so that the rest joins the
// drive's directory without a doubled "/".
std::optional<std::string> FileSystem::HostDirectory(std::string_view text) const {
  std::string path;
  if (IsDriveText(text)) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const auto mapped = drives_.find(drive);
    if (mapped == drives_.end() || mapped->second.empty()) return std::nullopt;
    path = mapped->second;
    if (path.back() != '/') path.push_back('/');
    text.remove_prefix(2);
    while (!text.empty() && (text.front() == '\\' || text.front() == '/')) text.remove_prefix(1);
  }
  // An empty text means the current directory. A bare "C:" does not get here with an empty path,
  // since the mapping has already filled it.
  if (path.empty() && text.empty()) return std::string(".");
  for (const char letter : text) path.push_back(letter == '\\' ? '/' : letter);
  return path;
}

// An unmapped drive stops here, so the current directory stays as it was.
bool FileSystem::ChangeDirectory(std::string_view text) {
  const auto host = HostDirectory(text);
  return host && EnterDirectory(*host);
}

// From "/work", "./a//b/" becomes "/work/a/b", and an empty path gives "/work" itself. A ".." is
// kept as it stands: taking it out as text would name another directory when the component before
// it is a link.
std::string FileSystem::AbsolutePath(std::string_view path) {
  std::string whole = !path.empty() && path[0] == '/'
                          ? std::string(path)
                          : CurrentDirectory() + "/" + std::string(path);
  std::string clean;
  size_t start = 0;
  while (start <= whole.size()) {
    const size_t end = std::min(whole.find('/', start), whole.size());
    const std::string_view part = std::string_view(whole).substr(start, end - start);
    if (!part.empty() && part != ".") {
      clean += '/';
      clean += part;
    }
    start = end + 1;
  }
  return clean.empty() ? "/" : clean;
}

}  // namespace listovane
