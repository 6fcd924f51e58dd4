// The printed line: the line in hand as it will be printed, into which the stages insert
// their printer codes. A counted string with the positions, searches and edits of
// Bounded, except that nothing is ever cut: the line as read holds at most
// SourceLine::kCapacity characters, and every code inserted into it is kept whatever
// the length, so the line that goes out holds every character read and every code that
// ends a style.
//
// The bytes stand in the object itself up to kInlineCapacity, room for a line and many
// codes; a longer text moves to storage the object allocates and keeps. So a line of the
// common length never allocates, and the one object that takes every line of a pass
// allocates only when a line grows past every line before it. As with Bounded, the text
// is padded (see text/read_slack.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "text/bounded.h"
#include "text/read_slack.h"

namespace listovane {

class PrintedLine {
 public:
  // Bytes held without an allocation.
  static constexpr size_t kInlineCapacity = 256;
  static_assert(kInlineCapacity >= SourceLine::kCapacity + kReadSlack &&
                kInlineCapacity >= SourceLine::kWholeCopy);

  PrintedLine() = default;
  PrintedLine(std::string_view text) { Assign(text); }  // NOLINT: implicit, like Pascal strings
  PrintedLine(const char* text) : PrintedLine(std::string_view(text)) {}         // NOLINT
  PrintedLine(const std::string& text) : PrintedLine(std::string_view(text)) {}  // NOLINT
  PrintedLine(const PrintedLine& other) { CopyFrom(other); }
  PrintedLine& operator=(const PrintedLine& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  PrintedLine(PrintedLine&& other) noexcept { TakeFrom(other); }
  PrintedLine& operator=(PrintedLine&& other) noexcept {
    if (this != &other) TakeFrom(other);
    return *this;
  }
  ~PrintedLine() = default;

  PrintedLine& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  PrintedLine& operator=(const char* text) { return *this = std::string_view(text); }
  PrintedLine& operator=(const std::string& text) { return *this = std::string_view(text); }

  void Assign(std::string_view text) {
    Reserve(text.size());
    if (!text.empty()) std::memmove(data_, text.data(), text.size());
    len_ = text.size();
  }
  // Assign for a line as read, at most SourceLine::kCapacity bytes, padded (see
  // text/read_slack.h) and readable SourceLine::kWholeCopy from its start, such as a line
  // in a reader's buffer: Bounded::AssignPadded, which the inline bytes always have room
  // for. The bytes past the new length then hold what followed the text.
  void AssignPadded(std::string_view text) {
    // Through locals: the stores cannot then be taken to change this object's members.
    const size_t length = std::min(text.size(), SourceLine::kCapacity);
    char* const to = data_;
    const char* const from = text.data();
    std::memcpy(to, from, SourceLine::kWholeCopy);
    for (size_t i = SourceLine::kWholeCopy; i < length; i += 16) std::memcpy(to + i, from + i, 16);
    len_ = length;
  }

  std::string_view view() const { return {data_, len_}; }
  // The text's bytes, padded (see text/read_slack.h).
  const char* padded_data() const { return data_; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  int length() const { return static_cast<int>(len_); }
  bool empty() const { return len_ == 0; }
  void clear() { len_ = 0; }

  // The character at 1-based `pos`; 0 outside the text.
  char at(int pos) const {
    return (pos >= 1 && static_cast<size_t>(pos) <= len_) ? data_[pos - 1] : '\0';
  }
  // Replaces the character at 1-based `pos`; nothing outside the text.
  void set(int pos, char byte) {
    if (pos >= 1 && static_cast<size_t>(pos) <= len_) data_[pos - 1] = byte;
  }

  int Find(std::string_view needle) const { return detail::FindInPadded(needle, data_, len_, 0); }
  int FindFrom(std::string_view needle, int from) const {
    return detail::FindInPadded(needle, data_, len_, from < 1 ? 0 : static_cast<size_t>(from) - 1);
  }
  bool Contains(std::string_view needle) const { return Find(needle) != 0; }
  std::string_view Sub(int pos, int count) const { return Copy(view(), pos, count); }

  // Appends `text`, which may not lie in this line.
  void Append(std::string_view text) {
    Reserve(len_ + text.size());
    if (!text.empty()) std::memcpy(data_ + len_, text.data(), text.size());
    len_ += text.size();
  }
  void Append(char byte) { Append(std::string_view(&byte, 1)); }

  // Inserts `text` before 1-based `pos`: a position before 1 counts as 1, one past the
  // end appends. Nothing is cut. `text` may not lie in this line.
  void Insert(std::string_view text, int pos) {
    if (text.empty()) return;
    if (pos < 1) pos = 1;
    if (static_cast<size_t>(pos) > len_) {
      Append(text);
      return;
    }
    const size_t at = static_cast<size_t>(pos) - 1;
    Reserve(len_ + text.size());
    std::memmove(data_ + at + text.size(), data_ + at, len_ - at);
    std::memcpy(data_ + at, text.data(), text.size());
    len_ += text.size();
  }

  // Deletes `count` characters from 1-based `pos`; nothing when `pos` lies outside.
  void Delete(int pos, int count) {
    if (pos < 1 || static_cast<size_t>(pos) > len_ || count <= 0) return;
    const size_t at = static_cast<size_t>(pos) - 1;
    const size_t removed = std::min(static_cast<size_t>(count), len_ - at);
    std::memmove(data_ + at, data_ + at + removed, len_ - at - removed);
    len_ -= removed;
  }

  // Keeps the first `count` characters.
  void Truncate(int count) {
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) < len_) len_ = static_cast<size_t>(count);
  }

  friend bool operator==(const PrintedLine& left, std::string_view right) {
    return left.view() == right;
  }
  friend bool operator==(const PrintedLine& left, const PrintedLine& right) {
    return left.view() == right.view();
  }

 private:
  // Room for `size` bytes and the slack after them.
  void Reserve(size_t size) {
    if (size > capacity_) Grow(size);
  }
  // Moves the text to storage of its own with room for at least `size` bytes.
  void Grow(size_t size);
  void CopyFrom(const PrintedLine& other);
  void TakeFrom(PrintedLine& other);

  // The text is the first len_ bytes at data_, which may be read up to capacity_ plus
  // the slack: inline_ or the storage of heap_.
  PaddedBytes<kInlineCapacity> inline_{};
  std::unique_ptr<char[]> heap_;
  char* data_ = inline_.data();
  size_t capacity_ = kInlineCapacity;
  size_t len_ = 0;
};

// The most characters of a line as read that a line type takes: a Bounded text's
// capacity, and for the printed line, which only the stages lengthen, a source line's.
template <typename Line>
constexpr size_t kReadCapacity = Line::kCapacity;
template <>
inline constexpr size_t kReadCapacity<PrintedLine> = SourceLine::kCapacity;

}  // namespace listovane
