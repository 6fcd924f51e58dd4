// The runs of word bytes of a line: the letters, the digits and "_" (with the bytes
// 0x10 to 0x19 and 0x7F, which the test below takes along and which no delimiter is).
// A whole word made of word bytes only is one such run from its first to its last
// byte: the bytes that delimit it (kLeadDelimiters before it, kTrailDelimiters after
// it) are no word bytes. So a stage that looks for names as whole words need only look
// at the runs, which are few in a line, and not at every position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

// True for a word byte, as the runs count them.
constexpr bool IsRunByte(char byte) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(byte) | 0x20);
  return (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == 0x7F;
}

// True when `word` is not empty and consists of word bytes only.
constexpr bool IsRunWord(std::string_view word) {
  if (word.empty()) return false;
  for (const char letter : word) {
    if (!IsRunByte(letter)) return false;
  }
  return true;
}

// The word bytes and the starts of the runs of a text of at most 128 bytes, as bit sets
// of 0-based positions (position i is bit i % 64 of word i / 64).
class WordRuns {
 public:
  static constexpr int kLimit = 128;

  // `text` is padded (see text/read_slack.h), as SourceLine::padded_data() is, and
  // `length` is at most kLimit.
  __attribute__((always_inline)) WordRuns(const char* text, int length) {
#if defined(__SSE2__)
    uint64_t low = Block(text);
    uint64_t high = 0;
    if (length > 16) low |= Block(text + 16) << 16;
    if (length > 32) low |= Block(text + 32) << 32;
    if (length > 48) low |= Block(text + 48) << 48;
    if (length > 64) {
      high = Block(text + 64);
      if (length > 80) high |= Block(text + 80) << 16;
      if (length > 96) high |= Block(text + 96) << 32;
      if (length > 112) high |= Block(text + 112) << 48;
    }
#else
    uint64_t low = 0;
    uint64_t high = 0;
    for (int i = 0; i < length; ++i) {
      if (IsRunByte(text[i])) (i < 64 ? low : high) |= uint64_t{1} << (i & 63);
    }
#endif
    // Bytes past the text do not count.
    if (length < 64) {
      low &= (uint64_t{1} << length) - 1;
    } else if (length < kLimit) {
      high &= (uint64_t{1} << (length - 64)) - 1;
    }
    bytes_[0] = low;
    bytes_[1] = high;
    // A run starts where a word byte follows a byte that is none, or the text's start.
    starts_[0] = low & ~(low << 1);
    starts_[1] = high & ~((high << 1) | (low >> 63));
  }

  // Calls `visit(first)` with the 0-based first position of each run, left to right,
  // except runs shorter than `min_length` which it may pass over (it does for those of
  // fewer than 2, 4 or 8 bytes where `min_length` is at least that).
  template <typename Visit>
  __attribute__((always_inline)) void ForEachStart(int min_length, Visit visit) const {
    uint64_t low = starts_[0];
    uint64_t high = starts_[1];
    if (min_length >= 2) {
      // The positions that 2, 4, 8 word bytes begin at: with n at i and n at i + n,
      // there are 2n at i.
      uint64_t at_low = bytes_[0];
      uint64_t at_high = bytes_[1];
      if (at_high == 0) {
        // A text of at most 64 bytes, or one whose runs all lie in its first 64.
        at_low &= at_low >> 1;
        if (min_length >= 4) at_low &= at_low >> 2;
        if (min_length >= 8) at_low &= at_low >> 4;
      } else {
        Double<1>(at_low, at_high);
        if (min_length >= 4) Double<2>(at_low, at_high);
        if (min_length >= 8) Double<4>(at_low, at_high);
      }
      low &= at_low;
      high &= at_high;
    }
    for (; low != 0; low &= low - 1) visit(static_cast<size_t>(__builtin_ctzll(low)));
    for (; high != 0; high &= high - 1) visit(64 + static_cast<size_t>(__builtin_ctzll(high)));
  }

  // The length of the run that starts at `first`.
  int Length(size_t first) const {
    if (first >= 64) return TrailingOnes(bytes_[1] >> (first - 64));
    const int in_low = TrailingOnes(bytes_[0] >> first);
    // A run up to bit 63 goes on in the high word.
    return in_low < static_cast<int>(64 - first) ? in_low : in_low + TrailingOnes(bytes_[1]);
  }

 private:
  // From the positions that `n` word bytes begin at to those that 2n begin at.
  template <int n>
  static void Double(uint64_t& low, uint64_t& high) {
    low &= (low >> n) | (high << (64 - n));
    high &= high >> n;
  }

  static int TrailingOnes(uint64_t bits) {
    return bits == ~uint64_t{0} ? 64 : __builtin_ctzll(~bits);
  }

#if defined(__SSE2__)
  // The word bytes among the 16 bytes at `text`, one bit each. Setting bit 5 turns a
  // capital into its small letter, leaves the digits as they are and makes "_" 0x7F
  // (0x10 to 0x19 become digits and 0x7F stays, which is why they count too). A range
  // is tested by one signed compare once an addition has moved its last value to 127.
  static uint64_t Block(const char* text) {
    const __m128i lower =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text)), _mm_set1_epi8(0x20));
    const __m128i letter =
        _mm_cmpgt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x7F - 'z'))),
                       _mm_set1_epi8(static_cast<char>(0x7F - ('z' - 'a' + 1))));
    const __m128i digit =
        _mm_cmpgt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x7F - '9'))),
                       _mm_set1_epi8(static_cast<char>(0x7F - ('9' - '0' + 1))));
    const __m128i run_byte =
        _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(lower, _mm_set1_epi8(0x7F)));
    return static_cast<unsigned>(_mm_movemask_epi8(run_byte));
  }
#endif

  uint64_t bytes_[2];
  uint64_t starts_[2];
};

}  // namespace listovane
