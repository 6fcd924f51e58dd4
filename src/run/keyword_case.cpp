// The line is scanned from token to token, not byte by byte: the bits of its word bytes
// and of the bytes a literal, a comment or a mark of the routine bounds may begin at are
// found 16 bytes at a time, and the scan jumps from one word's start or one such byte to
// the next. Most words are told from the few the scan acts on by their length and first
// two letters alone. Only while the routine bounds await the next word or mark (after
// "procedure", "=" or "of"), which is seldom, does the scan take every byte of code.
#include "run/keyword_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/pascal_words.h"

namespace listovane {

namespace {

bool IsWordByte(char c) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(c) | 0x20u);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Positions 0 to 127 of a line as bits.
class LineBits {
 public:
  static constexpr int kLimit = 128;  // a line holds at most 120 characters
  LineBits() = default;
  explicit LineBits(const std::array<uint64_t, 2>& bits) : bits_(bits) {}
  bool Has(int at) const { return ((bits_[at >> 6] >> (at & 63)) & 1) != 0; }
  // The first set position from `at` (at most kLimit), or kLimit.
  int Next(int at) const {
    if (at < 64) {
      const uint64_t low = bits_[0] >> at;
      if (low != 0) return at + __builtin_ctzll(low);
      return bits_[1] != 0 ? 64 + __builtin_ctzll(bits_[1]) : kLimit;
    }
    const uint64_t high = at < kLimit ? bits_[1] >> (at - 64) : 0;
    return high != 0 ? at + __builtin_ctzll(high) : kLimit;
  }
  // The first clear position from `at`, which is set.
  int NextClear(int at) const { return LineBits({~bits_[0], ~bits_[1]}).Next(at); }
  uint64_t low() const { return bits_[0]; }

 private:
  std::array<uint64_t, 2> bits_{};
};

// Positions 0 to 63 of a line of at most 64 bytes as bits: most lines, whose scan needs
// fewer operations.
class NarrowBits {
 public:
  static constexpr int kLimit = 64;
  explicit NarrowBits(uint64_t bits) : bits_(bits) {}
  bool Has(int at) const { return ((bits_ >> at) & 1) != 0; }
  // The first set position from `at` (at most kLimit), or kLimit.
  int Next(int at) const {
    const uint64_t rest = at < kLimit ? bits_ >> at : 0;
    return rest != 0 ? at + __builtin_ctzll(rest) : kLimit;
  }
  // The first clear position from `at`, which is set.
  int NextClear(int at) const { return NarrowBits(~bits_).Next(at); }

 private:
  uint64_t bits_;
};

// The bytes of a line the scan stops at.
template <typename Bits>
struct Kinds {
  Bits words;  // letters, digits, "_"
  // Where the words that count start: all, or without the structure only those of 8
  // letters or more (the heading keywords) unless the header word is ahead.
  Bits starts;
  // "'", "{", "(" and "/", where a literal or a comment may begin, and ")"; with the
  // structure "=" too: the marks that the routine bounds take whatever came before.
  Bits specials;
};
using LineKinds = Kinds<LineBits>;

#if defined(__SSE2__)
// The word bytes and the special bytes among the 16 at `text`, a bit each.
template <bool kStructure>
[[gnu::always_inline]] inline void ChunkKinds(const char* text, uint64_t& words, uint64_t& specials,
                                              int shift) {
  // A range of bytes is tested by one signed compare once an addition has moved its
  // first byte to -128.
  const auto in_range = [](__m128i bytes, char first, int count) {
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - first))),
                          _mm_set1_epi8(static_cast<char>(-128 + count)));
  };
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  // Setting bit 5 turns a capital into its small letter.
  const __m128i word =
      _mm_or_si128(_mm_or_si128(in_range(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), 'a', 26),
                                in_range(chunk, '0', 10)),
                   is(chunk, '_'));
  // "'", "(" and ")" are one range.
  __m128i special =
      _mm_or_si128(_mm_or_si128(in_range(chunk, '\'', 3), is(chunk, '{')), is(chunk, '/'));
  if constexpr (kStructure) special = _mm_or_si128(special, is(chunk, '='));
  words |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(word))} << shift;
  specials |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(special))} << shift;
}
#endif

// `text` is padded (see text/read_slack.h), `size` at most 120.
template <bool kStructure>
[[gnu::always_inline]] inline LineKinds KindsOf(const char* text, int size, bool first_word_ahead) {
  std::array<uint64_t, 2> words{};
  std::array<uint64_t, 2> specials{};
#if defined(__SSE2__)
  ChunkKinds<kStructure>(text, words[0], specials[0], 0);
  if (size > 16) ChunkKinds<kStructure>(text + 16, words[0], specials[0], 16);
  if (size > 32) ChunkKinds<kStructure>(text + 32, words[0], specials[0], 32);
  if (size > 48) ChunkKinds<kStructure>(text + 48, words[0], specials[0], 48);
  if (size > 64) {
    ChunkKinds<kStructure>(text + 64, words[1], specials[1], 0);
    if (size > 80) ChunkKinds<kStructure>(text + 80, words[1], specials[1], 16);
    if (size > 96) ChunkKinds<kStructure>(text + 96, words[1], specials[1], 32);
    if (size > 112) ChunkKinds<kStructure>(text + 112, words[1], specials[1], 48);
  }
  // Bytes past the line do not count.
  if (size < 64) {
    words[0] &= (uint64_t{1} << size) - 1;
    specials[0] &= (uint64_t{1} << size) - 1;
  } else {
    words[1] &= (uint64_t{1} << (size - 64)) - 1;
    specials[1] &= (uint64_t{1} << (size - 64)) - 1;
  }
#else
  for (int at = 0; at < size; ++at) {
    const char c = text[at];
    const uint64_t bit = uint64_t{1} << (at & 63);
    if (IsWordByte(c)) words[at >> 6] |= bit;
    if (c == '\'' || c == '{' || c == '(' || c == ')' || c == '/' || (kStructure && c == '=')) {
      specials[at >> 6] |= bit;
    }
  }
#endif
  // A word starts where a word byte follows a byte that is none, or the line's start.
  std::array<uint64_t, 2> starts = {words[0] & ~(words[0] << 1),
                                    words[1] & ~((words[1] << 1) | (words[0] >> 63))};
  if (!kStructure && !first_word_ahead) {
    // The positions that 2, 4, 8 word bytes begin at: with n at i and n at i + n, there
    // are 2n at i.
    std::array<uint64_t, 2> runs = words;
    for (const int n : {1, 2, 4}) {
      runs[0] &= (runs[0] >> n) | (runs[1] << (64 - n));
      runs[1] &= runs[1] >> n;
    }
    starts[0] &= runs[0];
    starts[1] &= runs[1];
  }
  return LineKinds{LineBits(words), LineBits(starts), LineBits(specials)};
}

template <typename Line>
void Capitalize(Line& line, int at, int size) {
  const char* const text = line.padded_data();
  for (int i = at; i < at + size; ++i) {
    const char c = text[i];
    if (c >= 'a' && c <= 'z') line.set(i + 1, static_cast<char>(c - ('a' - 'A')));
  }
}

// Rule 2: one or more blanks and then a word that is not reserved follow the heading
// keyword that ends at `at`.
bool NameFollows(const char* text, int at, int size) {
  if (at >= size || text[at] != ' ') return false;
  while (at < size && text[at] == ' ') ++at;
  if (at >= size || !IsWordByte(text[at]) || IsDigit(text[at])) return false;
  int end = at;
  while (end < size && IsWordByte(text[end])) ++end;
  return !IsReserved(ClassifyWord(text + at, static_cast<size_t>(end - at)));
}

// The end of the comment that goes on at `at` (a brace comment when `brace`, else a
// paren comment), or npos when it does not end on the line.
size_t CommentEnd(std::string_view line, size_t at, bool brace) {
  const size_t close = brace ? line.find('}', at) : line.find("*)", at);
  return close == std::string_view::npos ? close : close + (brace ? 1 : 2);
}

}  // namespace

bool KeywordStage::LoneVar(std::string_view line, State state) {
  // Rule 3: "var" and blanks, or "var" once the line's comments are gone.
  bool comment = state != State::kCode;
  bool blank = false;
  int solid = 0;
  size_t at = 0;
  if (comment) {
    at = CommentEnd(line, 0, state == State::kBraceComment);
    if (at == std::string_view::npos) return false;
  }
  while (at < line.size()) {
    const char c = line[at];
    size_t end = std::string_view::npos;
    if (c == '{') {
      end = CommentEnd(line, at + 1, true);
    } else if (c == '(' && at + 1 < line.size() && line[at + 1] == '*') {
      end = CommentEnd(line, at + 2, false);
    } else if (c == '/' && at + 1 < line.size() && line[at + 1] == '/') {
      end = line.size();
    } else {
      if (c == ' ') {
        blank = true;
      } else {
        ++solid;
      }
      ++at;
      continue;
    }
    comment = true;
    if (end == std::string_view::npos) break;
    at = end;
  }
  return solid == 3 && (!comment || !blank);
}

template <bool kStructure, typename Line>
PascalWord KeywordStage::TakeWord(Line& line, int at, int end) {
  const char* const text = line.padded_data();
  const auto length = static_cast<size_t>(end - at);
  // A word right after "&" is a name, whatever it spells. While the routine bounds await
  // a word, a reserved word is told from a name; else only the words with a role matter
  // (the header word among them), and without the structure only the heading keywords
  // of 8 and 9 letters, or the header word.
  const bool escaped = at > 0 && text[at - 1] == '&';
  const bool told =
      (kStructure && bounds_.Awaits()) ||
      ((kStructure || first_word_ahead_ || length <= 9) && MayHaveRole(text + at, length));
  const PascalWord word = !escaped && told ? ClassifyWord(text + at, length) : PascalWord::kName;
  if (first_word_ahead_) {
    first_word_ahead_ = false;
    if (word == PascalWord::kProgram || word == PascalWord::kUnit) {
      Capitalize(line, at, static_cast<int>(length));
    }
  }
  if ((word == PascalWord::kProcedure || word == PascalWord::kFunction) &&
      NameFollows(text, end, line.length())) {
    Capitalize(line, at, static_cast<int>(length));
  }
  if constexpr (kStructure) bounds_.Word(word);
  return word;
}

template <bool kStructure, typename Line>
void KeywordStage::Scan(Line& line, bool first_of_reading) {
  if (first_of_reading) {
    state_ = State::kCode;
    first_word_ahead_ = true;
    bounds_.Restart();
  }
  const char* const text = line.padded_data();
  const int size = std::min(line.length(), static_cast<int>(SourceLine::kCapacity));
  const std::string_view view(text, static_cast<size_t>(size));
  const State start_state = state_;

  int at = 0;
  if (state_ != State::kCode) {
    const size_t end = CommentEnd(view, 0, state_ == State::kBraceComment);
    if (end == std::string_view::npos) return;
    at = static_cast<int>(end);
    state_ = State::kCode;
  }
  if (at >= size) return;
  const LineKinds kinds = KindsOf<kStructure>(text, size, first_word_ahead_);
  if (size <= NarrowBits::kLimit) {
    const Kinds<NarrowBits> narrow{NarrowBits(kinds.words.low()), NarrowBits(kinds.starts.low()),
                                   NarrowBits(kinds.specials.low())};
    ScanCode<kStructure>(line, narrow, at, start_state);
  } else {
    ScanCode<kStructure>(line, kinds, at, start_state);
  }
}

template <bool kStructure, typename LineKindsOf, typename Line>
void KeywordStage::ScanCode(Line& line, const LineKindsOf& kinds, int at, State start_state) {
  const char* const text = line.padded_data();
  const int size = std::min(line.length(), static_cast<int>(SourceLine::kCapacity));
  const std::string_view view(text, static_cast<size_t>(size));
  int var_at = -1;
  for (;;) {
    if (kStructure && bounds_.Awaits()) {
      // Every byte of code but the blanks: the next word or mark decides.
      while (at < size && text[at] == ' ') ++at;
      if (at >= size) break;
      if (kinds.words.Has(at)) {
        const int end = kinds.words.NextClear(at);
        if (!IsDigit(text[at])) {
          if (TakeWord<kStructure>(line, at, end) == PascalWord::kVar) var_at = at;
        }
        at = end;
        continue;
      }
    } else {
      // The words up to the next special byte. A number, with what follows it in word
      // bytes, is no word; a word without a role changes nothing here, as the bounds
      // await no word.
      const int special = kinds.specials.Next(at);
      bool awaits = false;
      for (int start = kinds.starts.Next(at); start < special;) {
        const int end = kinds.words.NextClear(start);
        if (!IsDigit(text[start])) {
          if (first_word_ahead_ || MayHaveRole(text + start, static_cast<size_t>(end - start))) {
            if (TakeWord<kStructure>(line, start, end) == PascalWord::kVar) var_at = start;
            if (kStructure && bounds_.Awaits()) {
              awaits = true;
              at = end;
              break;
            }
          }
        }
        start = kinds.starts.Next(end);
      }
      if (awaits) continue;
      if (special >= size) break;
      at = special;
    }
    // A special byte, or while the bounds await, any byte that is no word byte and no
    // blank.
    const char c = text[at];
    switch (c) {
      case '\'': {
        // A literal runs to the next quote or to the end of the line.
        const size_t close = view.find('\'', static_cast<size_t>(at) + 1);
        at = close == std::string_view::npos ? size : static_cast<int>(close) + 1;
        if (kStructure) bounds_.Mark(c);
        continue;
      }
      case '{': {
        const size_t end = CommentEnd(view, static_cast<size_t>(at) + 1, true);
        if (end == std::string_view::npos) {
          state_ = State::kBraceComment;
          at = size;
        } else {
          at = static_cast<int>(end);
        }
        continue;
      }
      case '(':
        if (at + 1 < size && text[at + 1] == '*') {
          // The closing mark begins after the opening one: "(*)" opens a comment.
          const size_t end = CommentEnd(view, static_cast<size_t>(at) + 2, false);
          if (end == std::string_view::npos) {
            state_ = State::kParenComment;
            at = size;
          } else {
            at = static_cast<int>(end);
          }
          continue;
        }
        break;
      case '/':
        if (at + 1 < size && text[at + 1] == '/') {
          at = size;  // a line comment, to the end of the line
          continue;
        }
        break;
      case '=':
        // ":=" is one mark, ":", whose "=" is not the "=" of a type.
        if (at > 0 && text[at - 1] == ':') {
          ++at;
          continue;
        }
        break;
      default:
        break;
    }
    if (kStructure) bounds_.Mark(c);
    ++at;
  }
  if (kStructure && var_at >= 0 && bounds_.OutsideEveryRoutine() && LoneVar(view, start_state)) {
    Capitalize(line, var_at, 3);
  }
}

template void KeywordStage::Scan<true>(SourceLine& line, bool first_of_reading);
template void KeywordStage::Scan<true>(PrintedLine& line, bool first_of_reading);
template void KeywordStage::Scan<false>(SourceLine& line, bool first_of_reading);

}  // namespace listovane
