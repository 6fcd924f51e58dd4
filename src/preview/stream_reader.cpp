// The chunked reading of a printer stream: the bytes already passed are dropped
// before each read, so the buffer holds one chunk and the few bytes looked ahead.
#include "preview/stream_reader.h"

#include <algorithm>

namespace listovane::preview {

void StreamReader::Skip(size_t count) {
  while (count > 0 && !AtEnd()) {
    const size_t step = std::min(count, data_.size() - pos_);
    pos_ += step;
    count -= step;
  }
}

bool StreamReader::Refill(size_t count) {
  if (source_ && !ended_) {
    buffer_.erase(0, pos_);
    pos_ = 0;
    while (buffer_.size() < count && !ended_) {
      const size_t held = buffer_.size();
      buffer_.resize(held + kChunk);
      const size_t got = source_(buffer_.data() + held, kChunk);
      buffer_.resize(held + got);
      ended_ = got == 0;
    }
    data_ = buffer_;
  }
  return pos_ < data_.size();
}

}  // namespace listovane::preview
