// A cursor over the bytes of a printer stream for the command interpreters: a string
// held whole, or a file read a chunk at a time as the cursor reaches it, so that a
// stream of any length (a pipe, a device) is read in constant memory. Every read
// either yields a byte or reports the end, so a command cut off by the end of the
// stream is simply dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace listovane::preview {

class StreamReader {
 public:
  // Fills up to `size` bytes at `buffer` and gives their number; 0 at the end of the
  // stream. A read error is thrown.
  using Source = std::function<size_t(char* buffer, size_t size)>;
  static constexpr size_t kChunk = size_t{1} << 16;

  explicit StreamReader(std::string_view bytes) : data_(bytes) {}
  explicit StreamReader(Source source) : source_(std::move(source)) {}

  bool AtEnd() { return pos_ >= data_.size() && !Refill(1); }

  // The next byte, consumed; false at the end of the stream.
  bool Next(uint8_t& byte) {
    if (AtEnd()) return false;
    byte = static_cast<uint8_t>(data_[pos_++]);
    return true;
  }
  // Passes over `count` bytes, or to the end of the stream when fewer remain.
  void Skip(size_t count);
  // The next `count` bytes, or those left before the end, without consuming them.
  std::string_view Peek(size_t count) {
    if (data_.size() - pos_ < count) Refill(count);
    return data_.substr(pos_, count);
  }

 private:
  // Reads until `count` bytes lie ahead of the cursor or the source ends; whether
  // any byte lies ahead.
  bool Refill(size_t count);

  Source source_;          // none: `data_` is the whole stream
  std::string buffer_;     // the bytes read from `source_` and not yet passed
  std::string_view data_;  // the bytes at hand: the whole stream, or `buffer_`
  size_t pos_ = 0;         // the cursor in `data_`
  bool ended_ = false;     // `source_` has reported the end
};

}  // namespace listovane::preview
