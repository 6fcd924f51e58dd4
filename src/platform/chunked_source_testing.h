// A source in memory that hands out its bytes a few at a time, for the tests of readers
// whose results must not depend on how the bytes arrive.
#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/text_reader.h"

namespace listovane::testing {

// Hands out at most `chunk` bytes per read.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string bytes, size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t count = std::min({size, chunk_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }
  void Rewind() override { at_ = 0; }
  std::optional<DateTime> Modified() const override { return std::nullopt; }

 private:
  std::string bytes_;
  size_t chunk_;
  size_t at_ = 0;
};

}  // namespace listovane::testing
