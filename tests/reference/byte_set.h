// The byte values that a text holds: the highlighting by rounds passes over the names
// whose first or last byte the line does not hold at all, which is most of them,
// without searching.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace listovane {

class ByteSet {
 public:
  explicit ByteSet(std::string_view text) { Add(text); }

  // Adds the bytes of `text`, such as text inserted into the line.
  void Add(std::string_view text) {
    for (const char member : text) {
      const auto byte = static_cast<unsigned char>(member);
      bits_[byte >> 6] |= uint64_t{1} << (byte & 63);
    }
  }
  bool Has(char value) const {
    const auto byte = static_cast<unsigned char>(value);
    return (bits_[byte >> 6] >> (byte & 63)) & 1;
  }
  // False when `word` is empty or cannot occur in a text of these bytes.
  bool MayHold(std::string_view word) const {
    return !word.empty() && Has(word.front()) && Has(word.back());
  }

 private:
  std::array<uint64_t, 4> bits_{};
};

}  // namespace listovane
