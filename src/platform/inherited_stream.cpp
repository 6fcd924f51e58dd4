/*
 * Recognizes a descriptor by its name alone: the path is normalized, compared with the two fixed
 * names, then its text after a descriptor directory is read as a number. Nothing is opened or
 * checked, so a number may be returned for a descriptor that is not open.
 */
#include "platform/inherited_stream.h"

#include <unistd.h>

#include <charconv>
#include <string_view>

#include "platform/host_paths.h"

namespace listovane {

namespace {

std::optional<int> Number(std::string_view digits) {
  int number = 0;
  // As the kernel reads them: no sign, no leading zero.
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) {
    // Nine digits at most always fit a 32-bit int.
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The number must fill the text: "1/x" stops at the "/" and names no descriptor.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<int> InheritedDescriptor(const std::string& path) {
  const std::string normal = NormalizedPath(path);
  if (normal == "/dev/stdout") return STDOUT_FILENO;
  if (normal == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (std::string_view(normal).starts_with(prefix)) {
      return Number(std::string_view(normal).substr(prefix.size()));
    }
  }
  return std::nullopt;
}

}  // namespace listovane
