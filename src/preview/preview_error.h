// The one error of the preview: a file that could not be read or written. The
// program reports it as one line naming the file and the reason, and ends with 1.
#pragma once

#include <stdexcept>
#include <string>

namespace listovane::preview {

class PreviewError : public std::runtime_error {
 public:
  // `action` is "cannot read" or "cannot write".
  PreviewError(const std::string& action, const std::string& path, const std::string& reason)
      : std::runtime_error(action + " " + path + ": " + reason) {}
};

}  // namespace listovane::preview
