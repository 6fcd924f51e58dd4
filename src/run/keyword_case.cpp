// The line is scanned from token to token, not byte by byte: the bits of its letters
// and of the bytes a literal, a comment or a mark of the routine bounds may begin at are
// found 16 bytes at a time, and the scan jumps from one run of letters or one such byte
// to the next. The words the scan acts on are made of letters only, so a run of letters
// is all it looks at; most runs are told from those words by their length and first two
// letters alone, and only the few that may be one are checked for being whole words and
// classified. Only while the routine bounds await the next word or mark (after
// "procedure", "=" or "of"), which is seldom, does the scan take every byte of code.
#include "run/keyword_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/pascal_words.h"

namespace listovane {

namespace {

bool IsWordByte(char byte) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(byte) | 0x20u);
  return (lower >= 'a' && lower <= 'z') || (byte >= '0' && byte <= '9') || byte == '_';
}

#if !defined(__SSE2__)
bool IsLetter(char byte) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(byte) | 0x20u);
  return lower >= 'a' && lower <= 'z';
}
#endif

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// Positions 0 to 127 of a line as bits.
class LineBits {
 public:
  static constexpr int kLimit = 128;  // a line holds at most 120 characters
  LineBits() = default;
  explicit LineBits(const std::array<uint64_t, 2>& bits) : bits_(bits) {}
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
  // The set positions from `from` up to `to` (exclusive), `from` < `to` <= kLimit.
  LineBits Between(int from, int to) const {
    std::array<uint64_t, 2> bits = bits_;
    bits[0] &= from < 64 ? ~uint64_t{0} << from : 0;
    bits[1] &= from < 64 ? ~uint64_t{0} : ~uint64_t{0} << (from - 64);
    bits[0] &= to < 64 ? (uint64_t{1} << to) - 1 : ~uint64_t{0};
    bits[1] &= to < 64 ? 0 : to < kLimit ? (uint64_t{1} << (to - 64)) - 1 : ~uint64_t{0};
    return LineBits(bits);
  }
  bool Empty() const { return (bits_[0] | bits_[1]) == 0; }
  bool Has(int at) const { return ((bits_[at >> 6] >> (at & 63)) & 1) != 0; }
  LineBits operator|(const LineBits& other) const {
    return LineBits({bits_[0] | other.bits_[0], bits_[1] | other.bits_[1]});
  }
  // The first set position, of a set that is not empty.
  int Lowest() const {
    return bits_[0] != 0 ? __builtin_ctzll(bits_[0]) : 64 + __builtin_ctzll(bits_[1]);
  }
  void DropLowest() {
    if (bits_[0] != 0) {
      bits_[0] &= bits_[0] - 1;
    } else {
      bits_[1] &= bits_[1] - 1;
    }
  }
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
  // The positions of a line of at most kLimit bytes.
  explicit NarrowBits(const LineBits& bits) : bits_(bits.low()) {}
  // The first set position from `at` (at most kLimit), or kLimit.
  int Next(int at) const {
    const uint64_t rest = at < kLimit ? bits_ >> at : 0;
    return rest != 0 ? at + __builtin_ctzll(rest) : kLimit;
  }
  // The first clear position from `at`, which is set.
  int NextClear(int at) const {
    const uint64_t rest = ~bits_ >> at;
    return rest != 0 ? at + __builtin_ctzll(rest) : kLimit;
  }
  // The set positions from `from` up to `to` (exclusive), `from` < `to` <= kLimit.
  NarrowBits Between(int from, int to) const {
    const uint64_t below = to < kLimit ? (uint64_t{1} << to) - 1 : ~uint64_t{0};
    return NarrowBits(bits_ & below & (~uint64_t{0} << from));
  }
  bool Empty() const { return bits_ == 0; }
  bool Has(int at) const { return ((bits_ >> at) & 1) != 0; }
  NarrowBits operator|(const NarrowBits& other) const { return NarrowBits(bits_ | other.bits_); }
  // The first set position, of a set that is not empty.
  int Lowest() const { return __builtin_ctzll(bits_); }
  void DropLowest() { bits_ &= bits_ - 1; }

 private:
  uint64_t bits_;
};

// The bytes of a line the scan stops at.
template <typename Bits>
struct Kinds {
  Bits letters;  // ASCII letters
  // Where the runs of letters that count start: those of 2 letters or more, or without
  // the structure those of 8 letters or more (the heading keywords).
  Bits starts;
  // Where a literal or a comment may begin: "'", "{", "(" and "/"; with the structure
  // "=" too, the mark that the routine bounds take whatever came before.
  Bits specials;
};
using LineKinds = Kinds<LineBits>;

#if defined(__SSE2__)
// A range of bytes is tested by one signed compare once an addition has moved its first
// byte to -128.
[[gnu::always_inline]] inline __m128i InRange(__m128i bytes, char first, int count) {
  return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - first))),
                        _mm_set1_epi8(static_cast<char>(-128 + count)));
}

[[gnu::always_inline]] inline __m128i Is(__m128i bytes, char byte) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(byte));
}

// The letters and the special bytes among the 16 at `text`, a bit each.
template <bool kStructure>
[[gnu::always_inline]] inline void ChunkKinds(const char* text, uint64_t& letters,
                                              uint64_t& specials, int shift) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  // Setting bit 5 turns a capital into its small letter.
  const __m128i letter = InRange(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), 'a', 26);
  // "'" and "(" are one range.
  __m128i special =
      _mm_or_si128(_mm_or_si128(InRange(chunk, '\'', 2), Is(chunk, '{')), Is(chunk, '/'));
  if constexpr (kStructure) special = _mm_or_si128(special, Is(chunk, '='));
  letters |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(letter))} << shift;
  specials |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(special))} << shift;
}
#endif

// `text` is padded (see text/read_slack.h), `size` at most 120.
template <bool kStructure>
[[gnu::always_inline]] inline LineKinds KindsOf(const char* text, int size) {
  std::array<uint64_t, 2> letters{};
  std::array<uint64_t, 2> specials{};
#if defined(__SSE2__)
  ChunkKinds<kStructure>(text, letters[0], specials[0], 0);
  if (size > 16) ChunkKinds<kStructure>(text + 16, letters[0], specials[0], 16);
  if (size > 32) ChunkKinds<kStructure>(text + 32, letters[0], specials[0], 32);
  if (size > 48) ChunkKinds<kStructure>(text + 48, letters[0], specials[0], 48);
  if (size > 64) {
    ChunkKinds<kStructure>(text + 64, letters[1], specials[1], 0);
    if (size > 80) ChunkKinds<kStructure>(text + 80, letters[1], specials[1], 16);
    if (size > 96) ChunkKinds<kStructure>(text + 96, letters[1], specials[1], 32);
    if (size > 112) ChunkKinds<kStructure>(text + 112, letters[1], specials[1], 48);
  }
  // Bytes past the line do not count.
  if (size < 64) {
    letters[0] &= (uint64_t{1} << size) - 1;
    specials[0] &= (uint64_t{1} << size) - 1;
  } else {
    letters[1] &= (uint64_t{1} << (size - 64)) - 1;
    specials[1] &= (uint64_t{1} << (size - 64)) - 1;
  }
#else
  for (int at = 0; at < size; ++at) {
    const char byte = text[at];
    const uint64_t bit = uint64_t{1} << (at & 63);
    if (IsLetter(byte)) letters[at >> 6] |= bit;
    if (byte == '\'' || byte == '{' || byte == '(' || byte == '/' || (kStructure && byte == '=')) {
      specials[at >> 6] |= bit;
    }
  }
#endif
  // A run starts where a letter follows a byte that is none, or the line's start.
  std::array<uint64_t, 2> starts = {letters[0] & ~(letters[0] << 1),
                                    letters[1] & ~((letters[1] << 1) | (letters[0] >> 63))};
  // The positions that 2, 4, 8 letters begin at: with n at i and n at i + n, there are
  // 2n at i. Every word with a role has two letters at least, the heading keywords eight.
  std::array<uint64_t, 2> runs = letters;
  for (const int shift : {1, 2, 4}) {
    runs[0] &= (runs[0] >> shift) | (runs[1] << (64 - shift));
    runs[1] &= runs[1] >> shift;
    if (kStructure) break;
  }
  starts[0] &= runs[0];
  starts[1] &= runs[1];
  return LineKinds{LineBits(letters), LineBits(starts), LineBits(specials)};
}

// The "(" and ")" of the `size` bytes at `text`, padded, which count only in a
// routine's heading.
LineBits ParensOf(const char* text, int size) {
  std::array<uint64_t, 2> bits{};
#if defined(__SSE2__)
  for (int at = 0; at < size; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    bits[at >> 6] |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(InRange(chunk, '(', 2)))}
                     << (at & 63);
  }
  if (size < 64) {
    bits[0] &= (uint64_t{1} << size) - 1;
  } else {
    bits[1] &= (uint64_t{1} << (size - 64)) - 1;
  }
#else
  for (int at = 0; at < size; ++at) {
    if (text[at] == '(' || text[at] == ')') bits[at >> 6] |= uint64_t{1} << (at & 63);
  }
#endif
  return LineBits(bits);
}

// Whether a run of letters of `size` at `text` may be a word with a role, by its length
// and first two letters: MayHaveRole for a text known to begin with two letters.
bool RunMayHaveRole(const char* text, size_t size) {
  using pascal_words_detail::kRoleFilter;
  if (size < 2 || size > pascal_words_detail::kLongestWord) return false;
  const unsigned first = (static_cast<unsigned char>(text[0]) | 0x20u) - 'a';
  const unsigned second = (static_cast<unsigned char>(text[1]) | 0x20u) - 'a';
  return ((kRoleFilter[size][first] >> second) & 1) != 0;
}

template <typename Line>
void Capitalize(Line& line, int at, int size) {
  const char* const text = line.padded_data();
  for (int i = at; i < at + size; ++i) {
    const char letter = text[i];
    if (letter >= 'a' && letter <= 'z') line.set(i + 1, static_cast<char>(letter - ('a' - 'A')));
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

// The first position from `from` on of `byte`, followed by `then` unless that is 0, in the
// `size` bytes at `text`, which is padded (see text/read_slack.h); or -1.
int FindInLine(const char* text, int from, int size, char byte, char then) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  const __m128i wanted_next = _mm_set1_epi8(then);
  for (; from < size; from += 16) {
    __m128i found =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from)), wanted);
    if (then != '\0') {
      found = _mm_and_si128(
          found, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from + 1)),
                                wanted_next));
    }
    const auto bits = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (bits != 0) {
      const int at = from + __builtin_ctz(bits);
      return at < size && (then == '\0' || at + 1 < size) ? at : -1;
    }
  }
#else
  for (; from < size; ++from) {
    if (text[from] == byte && (then == '\0' || (from + 1 < size && text[from + 1] == then))) {
      return from;
    }
  }
#endif
  return -1;
}

// The end of the comment that goes on at `at` of the `size` bytes at `text`, padded (a
// brace comment when `brace`, else a paren comment), or -1 when it does not end on the
// line.
int CommentEndInLine(const char* text, int at, int size, bool brace) {
  const int close =
      brace ? FindInLine(text, at, size, '}', '\0') : FindInLine(text, at, size, '*', ')');
  return close < 0 ? close : close + (brace ? 1 : 2);
}

}  // namespace

bool KeywordStage::LoneVar(const char* text, int size, State state) {
  // Rule 3: "var" and blanks, or "var" once the line's comments are gone.
  bool comment = state != State::kCode;
  bool blank = false;
  int solid = 0;
  int at = 0;
  if (comment) {
    at = CommentEndInLine(text, 0, size, state == State::kBraceComment);
    if (at < 0) return false;
  }
  while (at < size) {
    const char byte = text[at];
    int end = -1;
    if (byte == '{') {
      end = CommentEndInLine(text, at + 1, size, true);
    } else if (byte == '(' && at + 1 < size && text[at + 1] == '*') {
      end = CommentEndInLine(text, at + 2, size, false);
    } else if (byte == '/' && at + 1 < size && text[at + 1] == '/') {
      end = size;
    } else {
      if (byte == ' ') {
        blank = true;
      } else {
        ++solid;
      }
      ++at;
      continue;
    }
    comment = true;
    if (end < 0) break;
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
  TakeClassified<kStructure>(line, word, at, end);
  return word;
}

template <bool kStructure, typename Line>
void KeywordStage::TakeClassified(Line& line, PascalWord word, int at, int end) {
  if ((word == PascalWord::kProcedure || word == PascalWord::kFunction) &&
      NameFollows(line.padded_data(), end, line.length())) {
    Capitalize(line, at, end - at);
  }
  if constexpr (kStructure) bounds_.Word(word);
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
  const State start_state = state_;

  int at = 0;
  if (state_ != State::kCode) {
    at = CommentEndInLine(text, 0, size, state_ == State::kBraceComment);
    if (at < 0) return;
    state_ = State::kCode;
  }
  if (at >= size) return;
  const LineKinds kinds = KindsOf<kStructure>(text, size);
  if (size <= NarrowBits::kLimit) {
    const Kinds<NarrowBits> narrow{NarrowBits(kinds.letters.low()), NarrowBits(kinds.starts.low()),
                                   NarrowBits(kinds.specials.low())};
    ScanCode<kStructure>(line, narrow, at, start_state);
  } else {
    ScanCode<kStructure>(line, kinds, at, start_state);
  }
}

template <bool kStructure, typename Bits, typename Line>
int KeywordStage::ScanEvents(Line& line, const Bits& letters, Bits events, int& var_at) {
  const char* const text = line.padded_data();
  const int size = std::min(line.length(), static_cast<int>(SourceLine::kCapacity));
  for (; !events.Empty(); events.DropLowest()) {
    const int at = events.Lowest();
    if (!letters.Has(at)) {
      // "(" and ")" count only in a heading, "/" only as "//", "=" not in ":=": the
      // others go on without stopping.
      const char byte = text[at];
      const bool followed = at + 1 < size;
      if (byte == '(' && !(followed && text[at + 1] == '*')) {
        if (kStructure) bounds_.Mark(byte);
        continue;
      }
      if (byte == ')') {
        if (kStructure) bounds_.Mark(byte);
        continue;
      }
      if (byte == '/' && !(followed && text[at + 1] == '/')) continue;
      if (byte == '=' && at > 0 && text[at - 1] == ':') continue;
      return TakeSpecial<kStructure>(line, at);
    }
    const int end = letters.NextClear(at);
    const auto length = static_cast<size_t>(end - at);
    // Without the structure only the heading keywords count.
    if (!kStructure && length != 8 && length != 9) continue;
    if (!RunMayHaveRole(text + at, length)) continue;
    // A run of letters within a longer word or after a number's digits is no word; a
    // word right after "&" is a name, whatever it spells.
    const char before = at > 0 ? text[at - 1] : ' ';
    if (IsWordByte(before) || (end < size && IsWordByte(text[end]))) continue;
    const PascalWord word = before == '&' ? PascalWord::kName : ClassifyWord(text + at, length);
    TakeClassified<kStructure>(line, word, at, end);
    if (word == PascalWord::kVar) var_at = at;
    // What the bounds await or count next may have changed.
    if (kStructure) return end;
  }
  return size;
}

template <bool kStructure, typename Line>
int KeywordStage::TakeSpecial(Line& line, int at) {
  const char* const text = line.padded_data();
  const int size = std::min(line.length(), static_cast<int>(SourceLine::kCapacity));
  const char byte = text[at];
  switch (byte) {
    case '\'': {
      // A literal runs to the next quote or to the end of the line.
      const int close = FindInLine(text, at + 1, size, '\'', '\0');
      if (kStructure) bounds_.Mark(byte);
      return close < 0 ? size : close + 1;
    }
    case '{': {
      const int end = CommentEndInLine(text, at + 1, size, true);
      if (end < 0) {
        state_ = State::kBraceComment;
        return size;
      }
      return end;
    }
    case '(':
      if (at + 1 < size && text[at + 1] == '*') {
        // The closing mark begins after the opening one: "(*)" opens a comment.
        const int end = CommentEndInLine(text, at + 2, size, false);
        if (end < 0) {
          state_ = State::kParenComment;
          return size;
        }
        return end;
      }
      break;
    case '/':
      if (at + 1 < size && text[at + 1] == '/') return size;  // a line comment
      break;
    case '=':
      // ":=" is one mark, ":", whose "=" is not the "=" of a type.
      if (at > 0 && text[at - 1] == ':') return at + 1;
      break;
    default:
      break;
  }
  if (kStructure) bounds_.Mark(byte);
  return at + 1;
}

template <bool kStructure, typename LineKindsOf, typename Line>
void KeywordStage::ScanCode(Line& line, const LineKindsOf& kinds, int at, State start_state) {
  const char* const text = line.padded_data();
  const int size = std::min(line.length(), static_cast<int>(SourceLine::kCapacity));
  int var_at = -1;
  LineBits parens;  // found when a heading needs them
  bool parens_found = false;
  while (at < size) {
    if ((kStructure && bounds_.Awaits()) || first_word_ahead_) {
      // Every byte of code but the blanks: the next word or mark decides. A number, with
      // what follows it in word bytes, is no word.
      while (at < size && text[at] == ' ') ++at;
      if (at >= size) break;
      if (IsWordByte(text[at])) {
        int end = at + 1;
        while (end < size && IsWordByte(text[end])) ++end;
        if (!IsDigit(text[at]) && TakeWord<kStructure>(line, at, end) == PascalWord::kVar) {
          var_at = at;
        }
        at = end;
        continue;
      }
    } else {
      // The runs of letters and the special bytes, in order: a word without a role
      // changes nothing here, as the bounds await no word. In a heading "(" and ")"
      // count too.
      auto events = kinds.starts | kinds.specials;
      if (kStructure && bounds_.HeadingOnTop()) {
        if (!parens_found) {
          parens = ParensOf(text, size);
          parens_found = true;
        }
        events = events | decltype(events)(parens);
      }
      at = ScanEvents<kStructure>(line, kinds.letters, events.Between(at, size), var_at);
      continue;
    }
    // A special byte, or while the bounds await, any byte that is no word byte and no
    // blank.
    at = TakeSpecial<kStructure>(line, at);
  }
  if (kStructure && var_at >= 0 && bounds_.OutsideEveryRoutine() &&
      LoneVar(text, size, start_state)) {
    Capitalize(line, var_at, 3);
  }
}

template void KeywordStage::Scan<true>(SourceLine& line, bool first_of_reading);
template void KeywordStage::Scan<true>(PrintedLine& line, bool first_of_reading);
template void KeywordStage::Scan<false>(SourceLine& line, bool first_of_reading);

}  // namespace listovane
