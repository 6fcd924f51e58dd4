#include "text/line_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

namespace {

// Setting bit 5 turns a capital letter into its small letter. A byte that is not a
// letter may also become a small letter this way (the folding of "@" is "`"), but a
// byte folds onto a small letter only when it is that letter or its capital, so a
// folded match with a word of small letters is exactly a match in either case.
constexpr char kCaseBit = 0x20;

bool MiddleMatches(std::string_view word, const char* at) {
  for (size_t k = 1; k + 1 < word.size(); ++k) {
    if (static_cast<char>(at[k] | kCaseBit) != word[k]) return false;
  }
  return true;
}

}  // namespace

Positions FindCaseless(std::string_view word, const char* text, size_t size) {
  Positions found;
  const size_t n = word.size();
  if (n == 0 || n > size) return found;
  const size_t last = size - n;  // the last possible start
#if defined(__SSE2__)
  // 16 starts at a time, tested by their first and last characters folded.
  const __m128i fold = _mm_set1_epi8(kCaseBit);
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
      if (MiddleMatches(word, text + at)) found.Add(static_cast<int>(at));
      mask &= mask - 1;
    }
  }
#else
  for (size_t i = 0; i <= last; ++i) {
    if (static_cast<char>(text[i] | kCaseBit) == word[0] &&
        static_cast<char>(text[i + n - 1] | kCaseBit) == word[n - 1] &&
        MiddleMatches(word, text + i)) {
      found.Add(static_cast<int>(i));
    }
  }
#endif
  return found;
}

Positions FindEvery(std::string_view needle, const char* text, size_t size) {
  Positions found;
  const size_t n = needle.size();
  if (n == 0 || n > size) return found;
  const size_t last = size - n;
#if defined(__SSE2__)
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
