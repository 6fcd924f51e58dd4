// The names of a descriptor the program was started with: /dev/stdout, /dev/stderr,
// /dev/fd/N and /proc/self/fd/N. An output of one of these names is written to that
// descriptor itself, never opened again: an open would start a file that the shell
// opened for appending (`>> log`) over from its first byte.
#pragma once

#include <optional>
#include <string>

namespace listovane {

// The descriptor that the absolute `path` names, "." and ".." and doubled "/" taken
// into account; nothing for any other path.
std::optional<int> InheritedDescriptor(const std::string& path);

}  // namespace listovane
