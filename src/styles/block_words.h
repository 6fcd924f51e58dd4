// The words that open and close blocks, found in a comment-free line in one pass: the
// case and record stage judges "case", "implementation" and "record" by them, and hands
// them on, kept true to the line as it leaves it, to the nesting stage, which judges
// "begin" (the block marker among them) and "end".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/bounded.h"
#include "text/line_search.h"

namespace listovane {

// The case forms of a word of small letters that the stages tell apart.
enum class CaseForm : uint8_t { kAsWritten, kCapitalised, kCapitals, kOther };

// The form of `word` (small letters) at `at`, where a caseless search found it: each byte
// there is the word's letter or its capital.
inline CaseForm CaseFormOf(std::string_view word, const char* at) {
  size_t capitals = 0;
  for (size_t i = 0; i < word.size(); ++i) capitals += at[i] != word[i];
  if (capitals == 0) return CaseForm::kAsWritten;
  if (capitals == word.size()) return CaseForm::kCapitals;
  if (capitals == 1 && at[0] != word[0]) return CaseForm::kCapitalised;
  return CaseForm::kOther;
}

class BlockWords {
 public:
  enum Word : size_t { kCase, kImplementation, kRecord, kBegin, kEnd, kWordCount };
  static constexpr std::array<std::string_view, kWordCount> kWords = {"case", "implementation",
                                                                      "record", "begin", "end"};
  // The pair of each word that its scan looks for first: "c?s", "a?i", "e?o", "e?i" and
  // "e?d" share three first letters and four third ones, and are rare in code.
  static constexpr std::array<size_t, kWordCount> kPairAt = {1, 9, 1, 1, 0};

  // The caseless starts of every word in `line`; `may_hold_quote` is false only when the
  // line holds no quote.
  explicit BlockWords(const SourceLine& line, bool may_hold_quote = true)
      : scan_(ScanCaselessWords<kWords, kPairAt>(line.padded_data(),
                                                 static_cast<size_t>(line.length()))),
        may_hold_quote_(may_hold_quote) {}

  // The 0-based starts of `word` in any mix of small and capital letters.
  const Positions& starts(Word word) const { return scan_.starts[word]; }
  // False only when the line holds no quote, so no literal.
  bool may_hold_quote() const { return may_hold_quote_; }
  // True when the line holds none of the words from `first` to `last`.
  bool empty(Word first = kCase, Word last = kEnd) const {
    return (scan_.present & ((2u << last) - (1u << first))) == 0;
  }
  // CaseFormOf the word at `at`, from one comparison of the bytes there with the word.
  static CaseForm FormOf(Word word, const char* at) {
#if defined(__SSE2__)
    // Bit i is set where the word's letter i stands as written; the others are capitals.
    const unsigned all = (1u << kWords[word].size()) - 1;
    const unsigned as_written =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
            _mm_load_si128(reinterpret_cast<const __m128i*>(kPaddedWords[word].data()))))) &
        all;
    if (as_written == all) return CaseForm::kAsWritten;
    if (as_written == 0) return CaseForm::kCapitals;
    if (as_written == (all & ~1u)) return CaseForm::kCapitalised;
    return CaseForm::kOther;
#else
    return CaseFormOf(kWords[word], at);
#endif
  }

  // The 0-based start in `line` (the line scanned) of the first of the three forms of
  // `word` found, at `from` or after: the leftmost as written, else the leftmost
  // capitalised, else the leftmost in capitals; -1 when none stands there.
  int FirstFormStart(Word word, const SourceLine& line, int from = 0) const {
    int capitalised = -1;
    int capitals = -1;
    const Positions& starts = scan_.starts[word];
    for (int at = starts.FirstFrom(from); at >= 0; at = starts.FirstFrom(at + 1)) {
      switch (FormOf(word, line.padded_data() + at)) {
        case CaseForm::kAsWritten:
          return at;
        case CaseForm::kCapitalised:
          if (capitalised < 0) capitalised = at;
          break;
        case CaseForm::kCapitals:
          if (capitals < 0) capitals = at;
          break;
        case CaseForm::kOther:
          break;
      }
    }
    return capitalised >= 0 ? capitalised : capitals;
  }
  // The 0-based start of the leftmost `form`, a case form of `word`, or -1.
  int LeftmostForm(Word word, std::string_view form, const SourceLine& line) const {
    const Positions& starts = scan_.starts[word];
    for (int at = starts.FirstFrom(0); at >= 0; at = starts.FirstFrom(at + 1)) {
      if (FormAt(form, line.padded_data(), at)) return at;
    }
    return -1;
  }

  // A "begin" in some mix of letters appended at the 0-based `at`.
  void AddBegin(int at) {
    scan_.starts[kBegin].Add(at);
    scan_.present |= 1u << kBegin;
  }

 private:
  // Each word in 16 bytes, the bytes after it 0: FormOf compares them at once with the
  // bytes at a start, of which the 15 after the line's end may be read.
  alignas(16) static constexpr auto kPaddedWords = [] {
    std::array<std::array<char, 16>, kWordCount> padded{};
    for (size_t k = 0; k < kWordCount; ++k) {
      for (size_t i = 0; i < kWords[k].size(); ++i) padded[k][i] = kWords[k][i];
    }
    return padded;
  }();
  static_assert([] {
    for (const std::string_view word : kWords) {
      if (word.size() > 16) return false;
    }
    return true;
  }());

  WordScan<kWords> scan_;
  bool may_hold_quote_;
};

}  // namespace listovane
