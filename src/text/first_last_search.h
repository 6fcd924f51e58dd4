// The search that the line searches share: the starts in a text where a needle's first
// and last bytes stand, 16 starts at a time. Lines are short and most searches find
// nothing, so this passes over most of a line in a few steps; the caller compares the
// rest of a needle only where both bytes match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

// The bytes a start is tested by: `first` at the start, `last` at the start + `span` - 1.
struct EndBytes {
  char first = 0;
  char last = 0;
  size_t span = 1;  // at least 1

  static EndBytes Of(std::string_view needle) {
    return {needle.front(), needle.back(), needle.size()};
  }
};

// Setting bit 5 turns a capital letter into its small letter (and moves some other bytes).
inline constexpr char kCaseBit = 0x20;

// Calls `candidate(at)` for each 0-based start `at` from `from` to `last_start`, in
// increasing order, where `ends.first` stands at `at` and `ends.last` at `at + ends.span
// - 1`, until a call returns true; returns true when one did. With kFolded, each byte of
// the text is compared with kCaseBit set (for ends that are small letters: either case).
// `text` is padded (see text/read_slack.h) and holds at least `last_start + ends.span`
// bytes; `from` <= `last_start`.
template <bool kFolded = false, typename Candidate>
[[gnu::always_inline]] inline bool ForEachFirstLastStart(const char* text, size_t from,
                                                         size_t last_start, EndBytes ends,
                                                         Candidate&& candidate) {
#if defined(__SSE2__)
  // A byte in every lane by one multiply and one shuffle.
  const auto spread = [](char byte) {
    return _mm_set1_epi32(static_cast<int>(static_cast<uint8_t>(byte) * 0x01010101u));
  };
  const __m128i first_char = spread(ends.first);
  const __m128i last_char = spread(ends.last);
  for (size_t i = from; i <= last_start; i += 16) {
    __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + ends.span - 1));
    if constexpr (kFolded) {
      const __m128i fold = _mm_set1_epi8(kCaseBit);
      firsts = _mm_or_si128(firsts, fold);
      lasts = _mm_or_si128(lasts, fold);
    }
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(firsts, first_char), _mm_cmpeq_epi8(lasts, last_char))));
    // Starts past `last_start` do not count.
    if (last_start - i < 15) mask &= (2u << (last_start - i)) - 1;
    for (; mask != 0; mask &= mask - 1) {
      if (candidate(i + static_cast<size_t>(__builtin_ctz(mask)))) return true;
    }
  }
  return false;
#else
  const char fold = kFolded ? kCaseBit : 0;
  for (size_t i = from; i <= last_start; ++i) {
    if (static_cast<char>(text[i] | fold) == ends.first &&
        static_cast<char>(text[i + ends.span - 1] | fold) == ends.last && candidate(i)) {
      return true;
    }
  }
  return false;
#endif
}

}  // namespace listovane
