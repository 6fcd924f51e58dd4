// Searches that find every occurrence in a line in one pass: of a text as it is (so a
// stage that handles all occurrences of a name does not search again per occurrence),
// and of a word of small letters in any mix of small and capital letters (the exact
// forms a stage looks for, "begin", "Begin", "BEGIN", "beGin", are then told apart at
// those few places only, instead of one search of the whole line per form).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listovane {

// A set of 0-based positions below 128 (a line holds at most 120 characters).
class Positions {
 public:
  static constexpr int kLimit = 128;

  bool empty() const { return (low_ | high_) == 0; }
  void Add(int i) {
    if (i < 64) {
      low_ |= uint64_t{1} << i;
    } else {
      high_ |= uint64_t{1} << (i - 64);
    }
  }
  // The smallest position at or after `from`, or -1 when there is none.
  int FirstFrom(int from) const {
    if (from < 64) {
      const uint64_t low = from <= 0 ? low_ : low_ & (~uint64_t{0} << from);
      if (low != 0) return __builtin_ctzll(low);
      from = 64;
    }
    if (from >= kLimit) return -1;
    const uint64_t high = high_ & (~uint64_t{0} << (from - 64));
    return high != 0 ? 64 + __builtin_ctzll(high) : -1;
  }

 private:
  uint64_t low_ = 0;
  uint64_t high_ = 0;
};

// True when `word` consists of the small letters a to z only and is not empty: only
// then is a caseless match the same as a match of one of its case forms.
constexpr bool IsSmallLetterWord(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// The starts of `word` (IsSmallLetterWord) in the `size` bytes at `text`, each letter
// matched in either case. `size` is at most Positions::kLimit, and `text` must be
// readable 15 bytes past `size` (SourceLine::padded_data()).
Positions FindCaseless(std::string_view word, const char* text, size_t size);

// The starts of `needle` in the `size` bytes at `text`, overlapping ones included; the
// same conditions on `size` and `text` as FindCaseless.
Positions FindEvery(std::string_view needle, const char* text, size_t size);

// True when the `form.size()` bytes at `text` + `at` are `form`.
inline bool FormAt(std::string_view form, const char* text, int at) {
  return std::string_view(text + at, form.size()) == form;
}

}  // namespace listovane
