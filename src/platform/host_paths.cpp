/*
 * Paths are handled as text alone, except in FollowLinks, which reads one link at a time until the
 * name in hand is no link or lies under a device tree. UnderDeviceTree judges normalized text, so
 * FollowLinks asks it about absolute names only. A link's target is joined on without being
 * normalized, since taking ".." away as text could name another file where the directory before it
 * is itself a link.
 */
#include "platform/host_paths.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/io_error.h"

namespace listovane {

namespace {

// As many links as the kernel follows before it gives ELOOP.
constexpr int kLinkHops = 40;

}  // namespace

std::string NormalizedPath(const std::string& absolute) {
  std::vector<std::string> parts;
  size_t start = 0;
  // With `<=`, an empty path still makes one pass, whose empty part is dropped; the result is then
  // "/".
  while (start <= absolute.size()) {
    const size_t end = std::min(absolute.find('/', start), absolute.size());
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      // At the root ".." has nothing to remove: "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FollowLinks(const std::string& path, int directory_fd) {
  std::string current = path;
  std::vector<char> target(PATH_MAX + 1);
  // This allows 41 reads: after 40 links, the last read finds that the name reached is not one.
  for (int hop = 0; hop <= kLinkHops; ++hop) {
    // The links of /dev and /proc (/dev/stdout, /proc/self/fd/1) name what only the
    // kernel can follow: a descriptor, a pipe.
    if (!current.empty() && current[0] == '/' && UnderDeviceTree(current)) return current;
    const ssize_t length =
        ::readlinkat(directory_fd, current.c_str(), target.data(), target.size() - 1);
    if (length < 0) return current;  // not a link, or not there: this is the file
    const std::string text(target.data(), static_cast<size_t>(length));
    current = !text.empty() && text[0] == '/' ? text : JoinPath(DirectoryOf(current), text);
  }
  errno = ELOOP;
  throw IoError::FromErrno("cannot create", path);
}

bool UnderDeviceTree(const std::string& absolute) {
  // The added "/" lets "/dev" itself match while "/device" does not.
  const std::string path = NormalizedPath(absolute) + "/";
  return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

}  // namespace listovane
