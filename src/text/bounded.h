// Fixed-capacity counted strings with the semantics of the listing's text work:
// positions count from 1, 0 means "not found", and a text that does not fit is cut
// without a word (an insertion keeps the first N bytes and drops what it pushes out).
// Every byte value is a character; nothing here allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/first_last_search.h"
#include "text/read_slack.h"

namespace listovane {

// Leftmost position (1-based) of `needle` in `text`, 0 when absent. An empty needle
// is never found.
inline int Pos(std::string_view needle, std::string_view text) {
  if (needle.empty() || needle.size() > text.size()) return 0;
  const size_t at = text.find(needle);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Leftmost position of `needle` that begins at `from` (1-based) or later; 0 when absent.
inline int PosFrom(std::string_view needle, std::string_view text, int from) {
  if (from < 1) from = 1;
  if (needle.empty() || static_cast<size_t>(from) > text.size()) return 0;
  const size_t at = text.find(needle, static_cast<size_t>(from) - 1);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// The characters from `pos` on, at most `count` of them; empty when `pos` lies past the end.
inline std::string_view Copy(std::string_view text, int pos, int count) {
  if (pos < 1) pos = 1;
  if (count <= 0 || static_cast<size_t>(pos) > text.size()) return {};
  return text.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(count));
}

namespace detail {

// Leftmost start at or after the 0-based `from` of `needle` in the `size` bytes at `text`,
// as a 1-based position, 0 when absent. `text` is padded (see text/read_slack.h).
inline int FindInPadded(std::string_view needle, const char* text, size_t size, size_t from) {
  const size_t length = needle.size();
  if (length == 0 || length > size || from > size - length) return 0;
  size_t found = 0;
  ForEachFirstLastStart(text, from, size - length, EndBytes::Of(needle), [&](size_t at) {
    if (length > 2 && std::memcmp(text + at + 1, needle.data() + 1, length - 2) != 0) return false;
    found = at + 1;
    return true;
  });
  return static_cast<int>(found);
}

}  // namespace detail

template <size_t N>
class Bounded {
 public:
  static constexpr size_t kCapacity = N;

  constexpr Bounded() = default;
  Bounded(std::string_view text) { Assign(text); }  // NOLINT: implicit, like Pascal strings
  Bounded(const char* text) : Bounded(std::string_view(text)) {}         // NOLINT
  Bounded(const std::string& text) : Bounded(std::string_view(text)) {}  // NOLINT

  template <size_t M>
  Bounded(const Bounded<M>& other) {  // NOLINT: storing a longer text cuts it
    Assign(other.view());
  }

  void Assign(std::string_view text) {
    len_ = std::min(text.size(), N);
    if (len_ > 0) std::memmove(data_.data(), text.data(), len_);
  }
  // How far from its start AssignPadded may read a text: at least this many bytes.
  static constexpr size_t kWholeCopy = 48;
  // Assign for a padded text (see text/read_slack.h) that may also be read up to
  // kWholeCopy bytes from its start, such as a line in a reader's buffer: the bytes go
  // over in chunks, without a call, and the bytes past the new length then hold what
  // followed the text (they are no part of it).
  void AssignPadded(std::string_view text) {
    len_ = std::min(text.size(), N);
    CopyChunks(text.data());
  }
  // A copy of `other` (not this text) that takes only the bytes around its text, not the
  // whole storage: the first kWholeCopy bytes, then 16 at a time up to its length rounded
  // up. The bytes past the length are then not all those of `other`.
  void AssignText(const Bounded& other) {
    len_ = other.len_;
    CopyChunks(other.data_.data());
  }
  Bounded& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  Bounded& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  Bounded& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }

  std::string_view view() const { return {data_.data(), len_}; }
  // The text's bytes, padded (see text/read_slack.h).
  const char* padded_data() const { return data_.data(); }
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

  int Find(std::string_view needle) const {
    return detail::FindInPadded(needle, data_.data(), len_, 0);
  }
  int FindFrom(std::string_view needle, int from) const {
    return detail::FindInPadded(needle, data_.data(), len_,
                                from < 1 ? 0 : static_cast<size_t>(from) - 1);
  }
  bool Contains(std::string_view needle) const { return Find(needle) != 0; }
  std::string_view Sub(int pos, int count) const { return Copy(view(), pos, count); }

  // Appends as much of `text` as fits.
  void Append(std::string_view text) {
    const size_t taken = std::min(text.size(), N - len_);
    if (taken > 0) std::memmove(data_.data() + len_, text.data(), taken);
    len_ += taken;
  }
  void Append(char byte) {
    if (len_ < N) data_[len_++] = byte;
  }

  // Inserts `text` before 1-based `pos`: a position before 1 counts as 1, one past the
  // end appends. The result keeps its first N characters.
  void Insert(std::string_view text, int pos) {
    if (text.empty()) return;
    if (pos < 1) pos = 1;
    if (static_cast<size_t>(pos) > len_) {
      Append(text);
      return;
    }
    const size_t at = static_cast<size_t>(pos) - 1;
    const size_t ins = std::min(text.size(), N - at);
    const size_t kept_tail = std::min(len_ - at, N - at - ins);
    // Move the surviving tail first, then place the inserted bytes (text may not alias).
    std::memmove(data_.data() + at + ins, data_.data() + at, kept_tail);
    std::memmove(data_.data() + at, text.data(), ins);
    len_ = at + ins + kept_tail;
  }

  // Deletes `count` characters from 1-based `pos`; nothing when `pos` lies outside.
  void Delete(int pos, int count) {
    if (pos < 1 || static_cast<size_t>(pos) > len_ || count <= 0) return;
    const size_t at = static_cast<size_t>(pos) - 1;
    const size_t removed = std::min(static_cast<size_t>(count), len_ - at);
    std::memmove(data_.data() + at, data_.data() + at + removed, len_ - at - removed);
    len_ -= removed;
  }

  // Keeps the first `count` characters.
  void Truncate(int count) {
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) < len_) len_ = static_cast<size_t>(count);
  }

  friend bool operator==(const Bounded& left, std::string_view right) {
    return left.view() == right;
  }
  friend bool operator==(const Bounded& left, const Bounded& right) {
    return left.view() == right.view();
  }

 private:
  // The first len_ bytes from `from`, readable up to kWholeCopy bytes or len_ rounded up
  // to 16: the first kWholeCopy bytes, which hold most lines, in one copy of that size,
  // the rest in chunks of 16 bytes, the last of which ends in the slack past N.
  void CopyChunks(const char* from) {
    static_assert(kReadSlack >= 16 && N + kReadSlack >= kWholeCopy);
    char* const to = data_.data();
    std::memcpy(to, from, kWholeCopy);
    for (size_t i = kWholeCopy; i < len_; i += 16) std::memcpy(to + i, from + i, 16);
  }

  // The text is the first len_ bytes; the slack past N is never part of it.
  PaddedBytes<N> data_{};
  size_t len_ = 0;
};

// A source line: the line in hand as printed (`current_line`), without its comments
// (`stripped_line`), and the nesting annotation.
using SourceLine = Bounded<120>;
// The 60-byte names of the routine and variable tables.
using Name60 = Bounded<60>;
// One printer code.
using CodeText = Bounded<6>;
// A set-up string of a printer profile.
using SetupString = Bounded<60>;

}  // namespace listovane
