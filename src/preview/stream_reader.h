// A cursor over the bytes of a printer stream for the command interpreters. Every
// read either yields a byte or reports the end, so a command cut off by the end of
// the stream is simply dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listovane::preview {

class StreamReader {
 public:
  explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t position() const { return pos_; }
  std::string_view bytes() const { return bytes_; }

  // The next byte, consumed; false at the end of the stream.
  bool Next(uint8_t& byte) {
    if (AtEnd()) return false;
    byte = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  // Passes over `count` bytes, or to the end of the stream when fewer remain.
  void Skip(size_t count) { pos_ += count < bytes_.size() - pos_ ? count : bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace listovane::preview
