// One line of output (a listing line with its annotation, an annotation line) put
// together in a fixed buffer and handed to its channel in one write, instead of one
// virtual call and one append per piece. Given its channel at the start, it puts the
// line together straight in the channel's own buffer where that has room.
#pragma once

#include <array>
#include <cstring>
#include <string_view>

#include "platform/sink.h"
#include "text/bounded.h"

namespace listovane {

class LineBuffer {
 public:
  // Room for the longest output a listing line makes: a line of 120 characters, a tab
  // code, a line end, the two-blank indent or 76 blanks, an annotation of 120, a code
  // and a line end.
  static constexpr size_t kCapacity = 512;

  // Puts the line together in an array of its own.
  LineBuffer() = default;
  // Puts the line together in `out`'s buffer when that has room for the longest line,
  // else in its own array. WriteTo must then be given the same `out`.
  explicit LineBuffer(TextSink& out) {
    if (char* room = out.RoomFor(kCapacity + kSlack)) {
      start_ = next_ = room;
      in_room_ = true;
    }
  }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  void Append(std::string_view bytes) {
    std::memcpy(next_, bytes.data(), bytes.size());
    next_ += bytes.size();
  }
  // A fixed-capacity text, copied 16 bytes at a time: its storage may be read 15 bytes
  // past its end, and the buffer takes as many past the line (kSlack).
  template <size_t N>
  void Append(const Bounded<N>& text) {
    static_assert(detail::kSearchSlack >= kChunk && kSlack >= kChunk);
    // Through locals: the stores cannot then be taken to change this object's members.
    char* const to = next_;
    const char* const from = text.padded_data();
    const size_t length = static_cast<size_t>(text.length());
    for (size_t i = 0; i < length; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    next_ = to + length;
  }
  void EndLine() { Append(TextSink::kLineEnd); }
  // `text` right-aligned in a field of `width` characters: width minus its length
  // blanks first, none when the field is not wider than the text.
  template <typename Text>
  void AppendRight(const Text& text, int width) {
    const int blanks = width - static_cast<int>(std::string_view(text).size());
    if (blanks > 0) {
      std::memset(next_, ' ', static_cast<size_t>(blanks));
      next_ += blanks;
    }
    Append(text);
  }
  // Hands the bytes to `out` in one write (or counts them as written where they were
  // put together in its buffer) and empties the buffer.
  void WriteTo(TextSink& out) {
    const auto size = static_cast<size_t>(next_ - start_);
    if (in_room_) {
      out.Wrote(size);
    } else {
      out.Append(std::string_view(start_, size));
    }
    next_ = start_;
  }

 private:
  static constexpr size_t kChunk = 16;
  // Past the line: the last chunk of a fixed-capacity text may write this far.
  static constexpr size_t kSlack = kChunk;

  std::array<char, kCapacity + kSlack> own_;
  char* start_ = own_.data();
  char* next_ = start_;  // the end of the bytes put together
  bool in_room_ = false;
};

}  // namespace listovane
