// Searches that find every occurrence in a line in one pass: of a text as it is (so a
// stage that handles all occurrences of a name does not search again per occurrence),
// and of a word of small letters in any mix of small and capital letters (the exact
// forms a stage looks for, "begin", "Begin", "BEGIN", "beGin", are then told apart at
// those few places only, instead of one search of the whole line per form), one word or
// several at once (the stages that judge several words scan the line once for all).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/first_last_search.h"

namespace listovane {

// A set of 0-based positions below 128 (a line holds at most 120 characters).
class Positions {
 public:
  static constexpr int kLimit = 128;

  bool empty() const { return (low_ | high_) == 0; }
  friend bool operator==(const Positions&, const Positions&) = default;
  void Add(int start) {
    if (start < 64) {
      low_ |= uint64_t{1} << start;
    } else {
      high_ |= uint64_t{1} << (start - 64);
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
  for (const char letter : word) {
    if (letter < 'a' || letter > 'z') return false;
  }
  return true;
}

// True when the `form.size()` bytes at `text` + `at` are `form`.
inline bool FormAt(std::string_view form, const char* text, int at) {
  return std::string_view(text + at, form.size()) == form;
}

namespace line_search_detail {

// True when the letters of `word` between its first and its last stand at `at`, in
// either case. A byte that is not a letter may also become a small letter by kCaseBit
// (the folding of "@" is "`"), but a byte folds onto a small letter only when it is that
// letter or its capital, so a folded match with a word of small letters is exactly a
// match in either case.
inline bool MiddleMatches(std::string_view word, const char* at) {
  for (size_t k = 1; k + 1 < word.size(); ++k) {
    if (static_cast<char>(at[k] | kCaseBit) != word[k]) return false;
  }
  return true;
}

}  // namespace line_search_detail

// The starts of `word` (IsSmallLetterWord) in the `size` bytes at `text`, each letter
// matched in either case. `size` is at most Positions::kLimit, and `text` is padded (see
// text/read_slack.h), as SourceLine::padded_data() is. Inline: the stages pass constant
// words, and the search is cheaper built around them.
inline Positions FindCaseless(std::string_view word, const char* text, size_t size) {
  Positions found;
  const size_t length = word.size();
  if (length == 0 || length > size) return found;
  ForEachFirstLastStart<true>(text, 0, size - length, EndBytes::Of(word), [&](size_t at) {
    if (line_search_detail::MiddleMatches(word, text + at)) found.Add(static_cast<int>(at));
    return false;
  });
  return found;
}

namespace line_search_detail {

// The number of words in the constant array `kWords`.
template <const auto& kWords>
constexpr size_t kWordCount = std::tuple_size_v<std::remove_cvref_t<decltype(kWords)>>;

template <const auto& kWords>
using WordStarts = std::array<Positions, kWordCount<kWords>>;

// True when every one of `words` is IsSmallLetterWord and at least three letters long.
template <size_t K>
constexpr bool AreWordsOfThreeSmallLetters(const std::array<std::string_view, K>& words) {
  for (const std::string_view word : words) {
    if (!IsSmallLetterWord(word) || word.size() < 3) return false;
  }
  return true;
}

// The shortest of `words`.
template <size_t K>
constexpr size_t Shortest(const std::array<std::string_view, K>& words) {
  size_t shortest = Positions::kLimit;
  for (const std::string_view word : words) shortest = std::min(shortest, word.size());
  return shortest;
}

#if defined(__SSE2__)

inline __m128i Load16(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// For each of `kWords`, the places among 16 where its pair stands, in either case, as a
// byte mask: its letters at kPairAt and two further on, from the bytes at those places
// and two further on. The same letter compared for several words is compared once.
template <const auto& kWords, const auto& kPairAt>
struct PairsAt {
  PairsAt(__m128i at_places, __m128i two_on) {
    const __m128i fold = _mm_set1_epi8(kCaseBit);
    const __m128i first = _mm_or_si128(at_places, fold);
    const __m128i third = _mm_or_si128(two_on, fold);
    [&]<size_t... k>(std::index_sequence<k...>) {
      ((of[k] = _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(kWords[k][kPairAt[k]])),
                              _mm_cmpeq_epi8(third, _mm_set1_epi8(kWords[k][kPairAt[k] + 2])))),
       ...);
    }
    (std::make_index_sequence<kWordCount<kWords>>{});
  }
  // The bits of the places where the pair of any of the words stands.
  unsigned Any() const {
    return static_cast<unsigned>(_mm_movemask_epi8([&]<size_t... k>(std::index_sequence<k...>) {
      return (of[k] | ...);
    }(std::make_index_sequence<kWordCount<kWords>>{})));
  }

  __m128i of[kWordCount<kWords>];
};

#endif

}  // namespace line_search_detail

// What ScanCaselessWords finds in a line.
template <const auto& kWords>
struct WordScan {
#if defined(__SSE2__)
  // The starts are empty already; clearing them again with vector stores here keeps the
  // compiler from clearing them with a string instruction, slow to start for 80 bytes.
  WordScan() {
    for (Positions& positions : starts) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&positions), _mm_setzero_si128());
    }
  }
#endif
  // The caseless starts of each word, in the order of the words.
  line_search_detail::WordStarts<kWords> starts;
  // Bit k is set when word k has any.
  unsigned present = 0;
};

namespace line_search_detail {

#if defined(__SSE2__)

// The letters of word `w` of `kWords` other than its pair, by their index.
template <const auto& kWords, const auto& kPairAt, size_t w>
constexpr auto kOtherLetters = [] {
  std::array<size_t, kWords[w].size() - 2> others{};
  size_t count = 0;
  for (size_t j = 0; j < kWords[w].size(); ++j) {
    if (j != kPairAt[w] && j != kPairAt[w] + 2) others[count++] = j;
  }
  return others;
}();

// True when the letters of word `w` of `kWords` other than its pair stand at `at` in
// either case; compared one by one, the first that differs ends it.
template <const auto& kWords, const auto& kPairAt, size_t w, size_t... j>
[[gnu::always_inline]] inline bool OtherLettersMatch(const char* at,
                                                     std::index_sequence<j...> /*letters*/) {
  constexpr const auto& kOthers = kOtherLetters<kWords, kPairAt, w>;
  return ((static_cast<char>(at[kOthers[j]] | kCaseBit) == kWords[w][kOthers[j]]) && ...);
}

// Adds to `scan` the starts of the words of `kWords` whose pair stands at `place` + k, for
// each bit k of `candidates`, and that stand whole in either case in the `size` bytes at
// `text`.
template <const auto& kWords, const auto& kPairAt, size_t... w>
[[gnu::always_inline]] inline void AddCandidateStarts(const char* text, size_t size, size_t place,
                                                      unsigned candidates, WordScan<kWords>& scan,
                                                      std::index_sequence<w...> /*words*/) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const size_t at = place + static_cast<size_t>(__builtin_ctz(candidates));
    const char first = static_cast<char>(text[at] | kCaseBit);
    const char third = static_cast<char>(text[at + 2] | kCaseBit);
    ((first == kWords[w][kPairAt[w]] && third == kWords[w][kPairAt[w] + 2] && at >= kPairAt[w] &&
              at - kPairAt[w] + kWords[w].size() <= size &&
              OtherLettersMatch<kWords, kPairAt, w>(
                  text + at - kPairAt[w], std::make_index_sequence<kWords[w].size() - 2>{})
          ? (scan.starts[w].Add(static_cast<int>(at - kPairAt[w])), scan.present |= 1u << w)
          : 0),
     ...);
  }
}

// The last place of a pair of `kWords` in a text of `size` bytes, when `size` is at least
// the smallest number of letters from a pair on to its word's end.
template <const auto& kWords, const auto& kPairAt>
constexpr size_t kPairTail = [] {
  size_t tail = Positions::kLimit;
  for (size_t k = 0; k < kWords.size(); ++k) tail = std::min(tail, kWords[k].size() - kPairAt[k]);
  return tail;
}();

// The scan of ScanCaselessWords from the 16 places at `place` on, where the pair of a word
// may stand at the places that are the bits of `candidates`, none or some. Adds the
// starts of every word to `scan`. Out of line: the lines whose first 16 places hold no
// pair and that end within them, most lines, do not get here, and their scan stays small.
template <const auto& kWords, const auto& kPairAt>
[[gnu::noinline]] void ScanFrom(const char* text, size_t size, size_t place, unsigned candidates,
                                WordScan<kWords>& scan) {
  const size_t last = size - kPairTail<kWords, kPairAt>;  // the last possible place of a pair
  for (;;) {
    AddCandidateStarts<kWords, kPairAt>(text, size, place, candidates, scan,
                                        std::make_index_sequence<kWordCount<kWords>>{});
    do {
      place += 16;
      if (place > last) return;
      candidates = PairsAt<kWords, kPairAt>(Load16(text + place), Load16(text + place + 2)).Any();
    } while (candidates == 0);
  }
}

#endif

// True when `kPairAt` gives each of `kWords` a pair: two of its letters, one two after the
// other.
template <const auto& kWords, const auto& kPairAt>
constexpr bool ArePairsInWords() {
  if (kPairAt.size() != kWords.size()) return false;
  for (size_t k = 0; k < kWords.size(); ++k) {
    if (kPairAt[k] + 2 >= kWords[k].size()) return false;
  }
  return true;
}

}  // namespace line_search_detail

// The caseless starts of each of `kWords` (a constant array of words, each
// IsSmallLetterWord and at least three letters long) in the `size` bytes at `text`: what
// FindCaseless finds for each word, in one pass; the same conditions on `size` and `text`
// as FindCaseless. Each word has a pair, its letters at `kPairAt` (one index for each word)
// and two further on; 16 places at a time are tested against the pairs of every word at
// once, so a line that holds none of the words, most lines, costs a few vector operations
// per 16 bytes, and fewer where words share letters of their pairs. From the first 16
// where a pair stands, ScanFrom takes the rest of the line and compares the other letters
// of a word where its pair stands. No word starts at a blank, so the leading blanks are
// passed over. Always inline: for most lines the scan is the test of the first 16 places,
// which a call around it and the scan returned through memory make about a third dearer.
template <const auto& kWords, const auto& kPairAt>
[[gnu::always_inline]] inline WordScan<kWords> ScanCaselessWords(const char* text, size_t size) {
  static_assert(line_search_detail::AreWordsOfThreeSmallLetters(kWords));
  static_assert(line_search_detail::ArePairsInWords<kWords, kPairAt>());
  WordScan<kWords> scan;
#if defined(__SSE2__)
  constexpr size_t kTail = line_search_detail::kPairTail<kWords, kPairAt>;
  if (size < kTail) return scan;
  const size_t last = size - kTail;  // the last possible place of a pair
  // From the first byte that is no blank among the first 16, or the 16th: a pair stands
  // in its word, which starts there or after.
  const size_t place = static_cast<size_t>(__builtin_ctz(~static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(line_search_detail::Load16(text), _mm_set1_epi8(' '))))));
  if (place > last) return scan;
  // The first 16 places here, without a loop, so that their constants are read where
  // they are compared (a loop would load them all first, for a line of one step most
  // often). A pair past the last place, in the bytes after the line's end, sends the line
  // to ScanFrom as well, which tells it from a word.
  const unsigned candidates =
      line_search_detail::PairsAt<kWords, kPairAt>(line_search_detail::Load16(text + place),
                                                   line_search_detail::Load16(text + place + 2))
          .Any();
  if (candidates != 0 || place + 16 <= last) {
    line_search_detail::ScanFrom<kWords, kPairAt>(text, size, place, candidates, scan);
  }
#else
  for (size_t k = 0; k < scan.starts.size(); ++k) {
    scan.starts[k] = FindCaseless(kWords[k], text, size);
    if (!scan.starts[k].empty()) scan.present |= 1u << k;
  }
#endif
  return scan;
}

// The starts of `needle` in the `size` bytes at `text`, overlapping ones included; the
// same conditions on `size` and `text` as FindCaseless.
inline Positions FindEvery(std::string_view needle, const char* text, size_t size) {
  Positions found;
  const size_t length = needle.size();
  if (length == 0 || length > size) return found;
  ForEachFirstLastStart(text, 0, size - length, EndBytes::Of(needle), [&](size_t at) {
    if (length <= 2 || std::memcmp(text + at + 1, needle.data() + 1, length - 2) == 0) {
      found.Add(static_cast<int>(at));
    }
    return false;
  });
  return found;
}

}  // namespace listovane
