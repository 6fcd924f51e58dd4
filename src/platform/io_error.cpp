/*
 * Builds an IoError whose reason is the system's text for the current errno.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <cstring>

namespace listovane {

IoError IoError::FromErrno(std::string what_failed, std::string path) {
  return IoError(std::move(what_failed), std::move(path), std::strerror(errno));
}

}  // namespace listovane
