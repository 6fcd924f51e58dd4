// Searches that find every occurrence in a line in one pass: of a text as it is (so a
// stage that handles all occurrences of a name does not search again per occurrence),
// and of a word of small letters in any mix of small and capital letters (the exact
// forms a stage looks for, "begin", "Begin", "BEGIN", "beGin", are then told apart at
// those few places only, instead of one search of the whole line per form).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// True when the `form.size()` bytes at `text` + `at` are `form`.
inline bool FormAt(std::string_view form, const char* text, int at) {
  return std::string_view(text + at, form.size()) == form;
}

namespace line_search_detail {

// Setting bit 5 turns a capital letter into its small letter. A byte that is not a
// letter may also become a small letter this way (the folding of "@" is "`"), but a
// byte folds onto a small letter only when it is that letter or its capital, so a
// folded match with a word of small letters is exactly a match in either case.
constexpr char kCaseBit = 0x20;

inline bool MiddleMatches(std::string_view word, const char* at) {
  for (size_t k = 1; k + 1 < word.size(); ++k) {
    if (static_cast<char>(at[k] | kCaseBit) != word[k]) return false;
  }
  return true;
}

}  // namespace line_search_detail

// The starts of `word` (IsSmallLetterWord) in the `size` bytes at `text`, each letter
// matched in either case. `size` is at most Positions::kLimit, and `text` must be
// readable 15 bytes past `size` (SourceLine::padded_data()). Inline: the stages pass
// constant words, and the search is cheaper built around them.
inline Positions FindCaseless(std::string_view word, const char* text, size_t size) {
  Positions found;
  const size_t n = word.size();
  if (n == 0 || n > size) return found;
  const size_t last = size - n;  // the last possible start
#if defined(__SSE2__)
  // 16 starts at a time, tested by their first and last characters folded.
  const __m128i fold = _mm_set1_epi8(line_search_detail::kCaseBit);
  const __m128i head_char = _mm_set1_epi8(word[0]);
  const __m128i tail_char = _mm_set1_epi8(word[n - 1]);
  for (size_t i = 0; i <= last; i += 16) {
    const __m128i heads =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), fold);
    const __m128i tails =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + n - 1)), fold);
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(heads, head_char), _mm_cmpeq_epi8(tails, tail_char))));
    if (last - i < 15) mask &= (1u << (last - i + 1)) - 1;  // starts past `last` do not count
    while (mask != 0) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
      if (line_search_detail::MiddleMatches(word, text + at)) found.Add(static_cast<int>(at));
      mask &= mask - 1;
    }
  }
#else
  for (size_t i = 0; i <= last; ++i) {
    if (static_cast<char>(text[i] | line_search_detail::kCaseBit) == word[0] &&
        static_cast<char>(text[i + n - 1] | line_search_detail::kCaseBit) == word[n - 1] &&
        line_search_detail::MiddleMatches(word, text + i)) {
      found.Add(static_cast<int>(i));
    }
  }
#endif
  return found;
}

// The starts of `needle` in the `size` bytes at `text`, overlapping ones included; the
// same conditions on `size` and `text` as FindCaseless.
inline Positions FindEvery(std::string_view needle, const char* text, size_t size) {
  Positions found;
  const size_t n = needle.size();
  if (n == 0 || n > size) return found;
  const size_t last = size - n;
#if defined(__SSE2__)
  // 16 starts at a time, tested by their first and last characters.
  const __m128i head_char = _mm_set1_epi8(needle[0]);
  const __m128i tail_char = _mm_set1_epi8(needle[n - 1]);
  for (size_t i = 0; i <= last; i += 16) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + n - 1));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(heads, head_char), _mm_cmpeq_epi8(tails, tail_char))));
    if (last - i < 15) mask &= (1u << (last - i + 1)) - 1;
    while (mask != 0) {
      const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
      if (n <= 2 || std::memcmp(text + at + 1, needle.data() + 1, n - 2) == 0) {
        found.Add(static_cast<int>(at));
      }
      mask &= mask - 1;
    }
  }
#else
  for (size_t i = 0; i <= last; ++i) {
    if (std::memcmp(text + i, needle.data(), n) == 0) found.Add(static_cast<int>(i));
  }
#endif
  return found;
}

}  // namespace listovane
