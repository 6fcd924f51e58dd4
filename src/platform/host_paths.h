// Host path text: joining and splitting, making a path absolute, following the symbolic
// links that name a file, and telling the device trees /dev and /proc apart.
#pragma once

#include <fcntl.h>

#include <string>

namespace listovane {

// `directory` + "/" + `name`, without doubling a "/" that ends the directory.
std::string JoinPath(const std::string& directory, const std::string& name);
// The text before the last "/" ("/" for a file in the root, "." when there is none).
std::string DirectoryOf(const std::string& path);
// The text after the last "/".
std::string BaseNameOf(const std::string& path);

// "/a/./b/../c" -> "/a/c": "." and ".." applied as text, doubled "/" dropped.
std::string NormalizedPath(const std::string& absolute);

// The file that `path` names once the symbolic links that make up its last component
// are followed, one after the other (a link's relative target is taken from the link's
// own directory), up to the first path under /dev or /proc, which is taken as it is.
// The result may not exist (a dangling link). Throws IoError ("cannot
// create PATH: Too many levels of symbolic links") on a loop.
// A relative `path` is taken from the directory open as `directory_fd`.
std::string FollowLinks(const std::string& path, int directory_fd = AT_FDCWD);

// True for /dev, /proc and everything below them, "." and ".." and doubled "/" taken
// into account: outputs there are written in place, never replaced.
bool UnderDeviceTree(const std::string& absolute);

}  // namespace listovane
