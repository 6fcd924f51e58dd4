// One line of output (a listing line with its annotation, an annotation line) put
// together in a fixed buffer and handed to its channel in one write, instead of one
// virtual call and one append per piece. Given its channel at the start, it puts the
// line together straight in the channel's own buffer where that has room.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <string_view>

#include "platform/sink.h"
#include "text/bounded.h"
#include "text/printed_line.h"
#include "text/read_slack.h"

namespace listovane {

class LineBuffer {
 public:
  // Room for the longest output a listing line makes: a line of kLongestLine characters,
  // a tab code, a line end, the two-blank indent or 76 blanks, an annotation of 120, a
  // code and a line end.
  static constexpr size_t kCapacity = 512;
  // The longest printed line Append takes; a longer one goes to its channel on its own.
  static constexpr size_t kLongestLine = 256;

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
    if (!bytes.empty()) std::memcpy(next_, bytes.data(), bytes.size());  // may be null
    next_ += bytes.size();
  }
  // A fixed-capacity text, copied 16 bytes at a time: it is padded (see
  // text/read_slack.h), and the buffer takes as many bytes past the line (kSlack).
  template <size_t N>
  void Append(const Bounded<N>& text) {
    static_assert(kReadSlack >= kChunk && kSlack >= kChunk);
    // Through locals: the stores cannot then be taken to change this object's members.
    char* const to = next_;
    const char* const from = text.padded_data();
    const size_t length = static_cast<size_t>(text.length());
    for (size_t i = 0; i < length; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    next_ = to + length;
  }
  // The printed line, at most kLongestLine characters, copied like a Bounded text. (A
  // template, so that a text that converts to a printed line is not taken for one.)
  template <typename Line>
  requires std::same_as<Line, PrintedLine>
  void Append(const Line& text) {
    char* const to = next_;
    const char* const from = text.padded_data();
    const size_t length = static_cast<size_t>(text.length());
    for (size_t i = 0; i < length; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    next_ = to + length;
  }
  void EndLine() { Append(TextSink::kLineEnd); }
  // `text` right-aligned in a field of `width` characters: width minus its length
  // blanks first, none when the field is not wider than the text. The blanks of a field
  // up to the annotation's column go in as kBlankReach of them, in a few stores without a
  // test of their number; the text then takes the place of those past the field.
  template <typename Text>
  void AppendRight(const Text& text, int width) {
    const int blanks = width - static_cast<int>(std::string_view(text).size());
    if (blanks > 0) {
      char* const to = next_;
      const auto count = static_cast<size_t>(blanks);
      if (count <= kBlankReach) {
        std::memcpy(to, kBlanks.data(), kBlankReach);
      } else {
        std::memset(to, ' ', count);
      }
      next_ = to + count;
    }
    Append(text);
  }
  // Writes `text` and a line end straight into `out`'s buffer: true when that has room
  // for the longest such line, else false with nothing written. The same bytes at the
  // same place as a LineBuffer of the two would put there, in one copy: the first
  // kWholeCopy bytes, which hold most lines, without a test of the length.
  template <size_t N>
  static bool WriteLine(const Bounded<N>& text, TextSink& out) {
    static_assert(N + kReadSlack >= kWholeCopy);
    // The chunks reach at most the length rounded up to 16 (or kWholeCopy).
    constexpr size_t kReach = std::max((N + kChunk - 1) / kChunk * kChunk, kWholeCopy);
    char* const to = out.RoomFor(std::max(kReach, N + TextSink::kLineEnd.size()));
    if (to == nullptr) return false;
    const char* const from = text.padded_data();
    const auto length = static_cast<size_t>(text.length());
    std::memcpy(to, from, kWholeCopy);
    for (size_t i = kWholeCopy; i < length; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    std::memcpy(to + length, TextSink::kLineEnd.data(), TextSink::kLineEnd.size());
    out.Wrote(length + TextSink::kLineEnd.size());
    return true;
  }
  // The same for the printed line, of any length: the room asked for grows with it.
  static bool WriteLine(const PrintedLine& text, TextSink& out) {
    static_assert(PrintedLine::kInlineCapacity >= kWholeCopy);
    const auto length = static_cast<size_t>(text.length());
    // The chunks reach at most 15 bytes past the length, the line end 2.
    char* const to = out.RoomFor(std::max(length + kChunk, kWholeCopy));
    if (to == nullptr) return false;
    const char* const from = text.padded_data();
    std::memcpy(to, from, kWholeCopy);
    for (size_t i = kWholeCopy; i < length; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    std::memcpy(to + length, TextSink::kLineEnd.data(), TextSink::kLineEnd.size());
    out.Wrote(length + TextSink::kLineEnd.size());
    return true;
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
  // Blanks always stored by AppendRight: the widest field a listing line has, 76
  // characters, rounded up to whole chunks. Its stores past the field stay inside the
  // capacity, which holds a line of 120 characters and its line end before the field.
  static constexpr size_t kBlankReach = 80;
  static_assert(kBlankReach % kChunk == 0 && kLongestLine + 8 + kBlankReach + 120 + 8 <= kCapacity);
  static constexpr std::array<char, kBlankReach> kBlanks = [] {
    std::array<char, kBlankReach> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  // The bytes of a line WriteLine copies whatever its length.
  static constexpr size_t kWholeCopy = 64;

  std::array<char, kCapacity + kSlack> own_;
  char* start_ = own_.data();
  char* next_ = start_;  // the end of the bytes put together
  bool in_room_ = false;
};

}  // namespace listovane
