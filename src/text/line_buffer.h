// One line of output (a listing line with its annotation, an annotation line) put
// together in a fixed buffer and handed to its channel in one write, instead of one
// virtual call and one append per piece.
#pragma once

#include <array>
#include <cstring>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

class LineBuffer {
 public:
  // Room for the longest output a listing line makes: a line of 120 characters, a tab
  // code, a line end, the two-blank indent or 76 blanks, an annotation of 120, a code
  // and a line end.
  static constexpr size_t kCapacity = 512;

  void Append(std::string_view bytes) {
    std::memcpy(bytes_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void EndLine() { Append("\r\n"); }
  // `text` right-aligned in a field of `width` characters: width minus its length
  // blanks first, none when the field is not wider than the text.
  void AppendRight(std::string_view text, int width) {
    const int blanks = width - static_cast<int>(text.size());
    if (blanks > 0) {
      std::memset(bytes_.data() + size_, ' ', static_cast<size_t>(blanks));
      size_ += static_cast<size_t>(blanks);
    }
    Append(text);
  }
  // Hands the bytes to `out` in one write and empties the buffer.
  void WriteTo(TextSink& out) {
    out.Append(std::string_view(bytes_.data(), size_));
    size_ = 0;
  }

 private:
  std::array<char, kCapacity> bytes_;
  size_t size_ = 0;
};

}  // namespace listovane
