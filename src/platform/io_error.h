// The one error of a failed file or device operation: what failed, on which file, why.
// main() reports it as one line on standard error and ends with exit code 1: the
// message shows the path and the reason escaped (report_name.h), so that no byte of a
// name can break the line or reach the terminal raw.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/report_name.h"

namespace listovane {

class IoError : public std::runtime_error {
 public:
  IoError(std::string what_failed, std::string path, std::string reason)
      : std::runtime_error(what_failed + " " + EscapedName(path) + ": " + EscapedName(reason)),
        what_failed_(std::move(what_failed)),
        path_(std::move(path)),
        reason_(std::move(reason)) {}

  // An IoError from the current errno.
  static IoError FromErrno(std::string what_failed, std::string path);

  const std::string& what_failed() const { return what_failed_; }
  // The path and the reason as they are, unescaped.
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string what_failed_;
  std::string path_;
  std::string reason_;
};

}  // namespace listovane
