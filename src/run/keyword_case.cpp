// The line is scanned from token to token, not byte by byte: the bits of its letters
// and of the bytes a literal or a comment may begin at are found 16 bytes at a time, and
// the scan jumps from one run of three letters or more, or one such byte, to the next.
// The words the scan acts on are made of letters only, so a run of letters is all it
// looks at; most runs are told from those words by their length and first two letters
// alone, and only the few that may be one are checked for being whole words and
// classified. Which words act depends on the bounds: while no heading is on top, the
// words that end one ("const", "forward" and the like) change nothing and are passed
// over too. The token before a word matters only to "class", "interface" and "object",
// and is looked for backwards from them, so "=" and "of" are passed over as well. Only
// while the routine bounds await the next token (after a heading keyword or a type
// word), which is seldom, does the scan take every byte of code.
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

// The bytes of words: ASCII letters, digits and "_".
constexpr std::array<bool, 256> kWordBytes = [] {
  std::array<bool, 256> bytes{};
  for (int byte = 0; byte < 256; ++byte) {
    const int lower = byte | 0x20;
    bytes[byte] = (lower >= 'a' && lower <= 'z') || (byte >= '0' && byte <= '9') || byte == '_';
  }
  return bytes;
}();

bool IsWordByte(char byte) { return kWordBytes[static_cast<unsigned char>(byte)]; }

#if !defined(__SSE2__)
bool IsLetter(char byte) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(byte) | 0x20u);
  return lower >= 'a' && lower <= 'z';
}
#endif

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The words that the scan hands to the bounds while nothing awaits, a bit each: without
// a heading on top, and with one.
constexpr std::array<uint64_t, 2> kActingWords = [] {
  std::array<uint64_t, 2> words{};
  for (unsigned word = 0; word <= static_cast<unsigned>(PascalWord::kClassLike); ++word) {
    for (const bool heading : {false, true}) {
      if (RoutineBounds::ActsOn(static_cast<PascalWord>(word), heading)) {
        words[heading ? 1 : 0] |= uint64_t{1} << word;
      }
    }
  }
  return words;
}();

// The same as filters by length and first two letters, which turn away most names.
constexpr std::array<WordFilter, 2> kActingFilters = {
    MakeWordFilter([](PascalWord word) { return RoutineBounds::ActsOn(word, false); }),
    MakeWordFilter([](PascalWord word) { return RoutineBounds::ActsOn(word, true); })};
constexpr PairFilter kActingPairs = PairsOf(kActingFilters[0]);
constexpr WordFilter kHeadingKeywords = MakeWordFilter([](PascalWord word) {
  return word == PascalWord::kProcedure || word == PascalWord::kFunction;
});

// Whether the scan hands `word` to the bounds while nothing awaits; without the
// structure, whether it is a heading keyword.
template <bool kStructure>
bool Acts(PascalWord word, bool heading) {
  if constexpr (!kStructure) return word == PascalWord::kProcedure || word == PascalWord::kFunction;
  return ((kActingWords[heading ? 1 : 0] >> static_cast<unsigned>(word)) & 1) != 0;
}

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
  // The set positions from `from` on, `from` <= kLimit.
  LineBits From(int from) const {
    std::array<uint64_t, 2> bits = bits_;
    bits[0] &= from < 64 ? ~uint64_t{0} << from : 0;
    bits[1] &= from < 64 ? ~uint64_t{0} : from < kLimit ? ~uint64_t{0} << (from - 64) : 0;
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
  // The first position of the run of set positions that holds `at`, which is set.
  int RunStart(int at) const {
    if (at >= 64) {
      const uint64_t below = ~bits_[1] & ((uint64_t{1} << (at - 64)) - 1);
      if (below != 0) return 128 - __builtin_clzll(below);
      return ~bits_[0] != 0 ? 64 - __builtin_clzll(~bits_[0]) : 0;
    }
    const uint64_t below = ~bits_[0] & ((uint64_t{1} << at) - 1);
    return below != 0 ? 64 - __builtin_clzll(below) : 0;
  }

 private:
  std::array<uint64_t, 2> bits_{};
};

// Positions 0 to 63 of a line of at most 64 bytes as bits: most lines, whose scan needs
// fewer operations.
class NarrowBits {
 public:
  static constexpr int kLimit = 64;
  NarrowBits() = default;
  explicit NarrowBits(uint64_t bits) : bits_(bits) {}
  // The positions of a line of at most kLimit bytes.
  explicit NarrowBits(const LineBits& bits) : bits_(bits.low()) {}
  // The first clear position from `at`, which is set.
  int NextClear(int at) const {
    const uint64_t rest = ~bits_ >> at;
    return rest != 0 ? at + __builtin_ctzll(rest) : kLimit;
  }
  // The set positions from `from` on, `from` <= kLimit.
  NarrowBits From(int from) const {
    return NarrowBits(from < kLimit ? bits_ & (~uint64_t{0} << from) : 0);
  }
  bool Empty() const { return bits_ == 0; }
  bool Has(int at) const { return ((bits_ >> at) & 1) != 0; }
  NarrowBits operator|(const NarrowBits& other) const { return NarrowBits(bits_ | other.bits_); }
  // The first set position, of a set that is not empty.
  int Lowest() const { return __builtin_ctzll(bits_); }
  void DropLowest() { bits_ &= bits_ - 1; }
  // The first position of the run of set positions that holds `at`, which is set.
  int RunStart(int at) const {
    const uint64_t below = ~bits_ & ((uint64_t{1} << at) - 1);
    return below != 0 ? 64 - __builtin_clzll(below) : 0;
  }

 private:
  uint64_t bits_ = 0;
};

// The bytes of a line the scan stops at.
template <typename Bits>
struct Kinds {
  Bits letters;  // ASCII letters
  // Where the runs of letters that count start: those of 3 letters or more, or without
  // the structure those of 8 letters or more (the heading keywords).
  Bits starts;
  // Where a literal or a comment may begin, of "'", "{", "(" and "/", those that the
  // line's marks show it may hold.
  Bits specials;
};

// Which of the bytes a literal or a comment may begin at a line's marks show it may
// hold: "/" in any line (no mark tells of it), "'" and "{", and "(" only with a "*".
enum class Openers : uint8_t { kSlash, kQuoteBrace, kAll };

Openers OpenersOf(MarkBytes marks) {
  if (marks.HasAll(MarkBytes::kParen | MarkBytes::kStar)) return Openers::kAll;
  return marks.Has(MarkBytes::kQuote | MarkBytes::kBraceOpen) ? Openers::kQuoteBrace
                                                              : Openers::kSlash;
}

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

// The letters and the opening bytes among the 16 at `text`, a bit each, at `shift`.
template <Openers kOpeners>
[[gnu::always_inline]] inline void ChunkKinds(const char* text, uint64_t& letters,
                                              uint64_t& specials, int shift) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  // Setting bit 5 turns a capital into its small letter.
  const __m128i letter = InRange(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), 'a', 26);
  __m128i special = Is(chunk, '/');
  if constexpr (kOpeners == Openers::kQuoteBrace) {
    special = _mm_or_si128(special, _mm_or_si128(Is(chunk, '\''), Is(chunk, '{')));
  } else if constexpr (kOpeners == Openers::kAll) {
    // "'" and "(" are one range.
    special = _mm_or_si128(special, _mm_or_si128(InRange(chunk, '\'', 2), Is(chunk, '{')));
  }
  letters |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(letter))} << shift;
  specials |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(special))} << shift;
}
#endif

// The letters and opening bytes of the `size` bytes (at most 120) at `text`, which is
// padded (see text/read_slack.h), into bits of 64 positions each; bytes past the line do
// not count.
template <Openers kOpeners>
[[gnu::always_inline]] inline void BytesOf(const char* text, int size,
                                           std::array<uint64_t, 2>& letters,
                                           std::array<uint64_t, 2>& specials) {
#if defined(__SSE2__)
  ChunkKinds<kOpeners>(text, letters[0], specials[0], 0);
  if (size > 16) ChunkKinds<kOpeners>(text + 16, letters[0], specials[0], 16);
  if (size > 32) ChunkKinds<kOpeners>(text + 32, letters[0], specials[0], 32);
  if (size > 48) ChunkKinds<kOpeners>(text + 48, letters[0], specials[0], 48);
  if (size > 64) {
    ChunkKinds<kOpeners>(text + 64, letters[1], specials[1], 0);
    if (size > 80) ChunkKinds<kOpeners>(text + 80, letters[1], specials[1], 16);
    if (size > 96) ChunkKinds<kOpeners>(text + 96, letters[1], specials[1], 32);
    if (size > 112) ChunkKinds<kOpeners>(text + 112, letters[1], specials[1], 48);
  }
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
    bool special = byte == '/';
    if (kOpeners != Openers::kSlash) special = special || byte == '\'' || byte == '{';
    if (kOpeners == Openers::kAll) special = special || byte == '(';
    if (special) specials[at >> 6] |= bit;
  }
#endif
}

// BytesOf for a line of at most 64 bytes.
template <Openers kOpeners>
[[gnu::always_inline]] inline void NarrowBytesOf(const char* text, int size, uint64_t& letters,
                                                 uint64_t& specials) {
#if defined(__SSE2__)
  ChunkKinds<kOpeners>(text, letters, specials, 0);
  if (size > 16) ChunkKinds<kOpeners>(text + 16, letters, specials, 16);
  if (size > 32) ChunkKinds<kOpeners>(text + 32, letters, specials, 32);
  if (size > 48) ChunkKinds<kOpeners>(text + 48, letters, specials, 48);
  const uint64_t in_line = size < 64 ? (uint64_t{1} << size) - 1 : ~uint64_t{0};
  letters &= in_line;
  specials &= in_line;
#else
  std::array<uint64_t, 2> letter_bits{};
  std::array<uint64_t, 2> special_bits{};
  BytesOf<kOpeners>(text, size, letter_bits, special_bits);
  letters = letter_bits[0];
  specials = special_bits[0];
#endif
}

// Where the runs of `letters` start that hold `kLeast` letters at least (3 or 8): a run
// starts where a letter follows a byte that is none, or the line's start, and k letters
// begin at i where k/2 begin at i and at i + k/2.
template <int kLeast>
[[gnu::always_inline]] inline uint64_t NarrowStarts(uint64_t letters) {
  uint64_t starts = letters & ~(letters << 1);
  if constexpr (kLeast == 3) return starts & (letters >> 1) & (letters >> 2);
  uint64_t runs = letters;
  for (const int shift : {1, 2, 4}) runs &= runs >> shift;
  return starts & runs;
}

// NarrowStarts over 128 positions.
template <int kLeast>
[[gnu::always_inline]] inline std::array<uint64_t, 2> WideStarts(
    const std::array<uint64_t, 2>& letters) {
  std::array<uint64_t, 2> starts = {letters[0] & ~(letters[0] << 1),
                                    letters[1] & ~((letters[1] << 1) | (letters[0] >> 63))};
  std::array<uint64_t, 2> runs = letters;
  if constexpr (kLeast == 3) {
    for (const int shift : {1, 2}) {
      starts[0] &= (letters[0] >> shift) | (letters[1] << (64 - shift));
      starts[1] &= letters[1] >> shift;
    }
    return starts;
  }
  for (const int shift : {1, 2, 4}) {
    runs[0] &= (runs[0] >> shift) | (runs[1] << (64 - shift));
    runs[1] &= runs[1] >> shift;
  }
  return {starts[0] & runs[0], starts[1] & runs[1]};
}

// The kinds of a line of at most 64 bytes.
template <bool kStructure, Openers kOpeners>
Kinds<NarrowBits> NarrowKindsOf(const char* text, int size) {
  std::array<uint64_t, 2> letters{};
  std::array<uint64_t, 2> specials{};
  BytesOf<kOpeners>(text, size, letters, specials);
  return Kinds<NarrowBits>{NarrowBits(letters[0]),
                           NarrowBits(NarrowStarts < kStructure ? 3 : 8 > (letters[0])),
                           NarrowBits(specials[0])};
}

// The kinds of a line of up to 120 bytes.
template <bool kStructure, Openers kOpeners>
Kinds<LineBits> WideKindsOf(const char* text, int size) {
  std::array<uint64_t, 2> letters{};
  std::array<uint64_t, 2> specials{};
  BytesOf<kOpeners>(text, size, letters, specials);
  return Kinds<LineBits>{LineBits(letters), LineBits(WideStarts < kStructure ? 3 : 8 > (letters)),
                         LineBits(specials)};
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

template <typename Bits>
Bits BitsOf(const LineBits& bits);

template <>
LineBits BitsOf<LineBits>(const LineBits& bits) {
  return bits;
}

template <>
NarrowBits BitsOf<NarrowBits>(const LineBits& bits) {
  return NarrowBits(bits);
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

// The token of code before position `to` of `text`, looked for back to `from`, where the
// code began after a literal, a comment or the line's start, and which `before` follows:
// blanks are no tokens, nor is a number (a run of word bytes that begins with a digit),
// which the bounds do not see.
RoutineBounds::Before TokenBefore(const char* text, int from, int to,
                                  RoutineBounds::Before before) {
  using Before = RoutineBounds::Before;
  for (int at = to;;) {
    while (at > from && text[at - 1] == ' ') --at;
    if (at == from) return before;
    const char byte = text[at - 1];
    // ":=" is one mark, ":", whose "=" is not the "=" of a type.
    if (byte == '=') return at - 1 > from && text[at - 2] == ':' ? Before::kOther : Before::kEquals;
    if (!IsWordByte(byte)) return Before::kOther;
    int start = at - 1;
    while (start > from && IsWordByte(text[start - 1])) --start;
    if (IsDigit(text[start])) {
      at = start;
      continue;
    }
    // A word right after "&" is a name, whatever it spells.
    const bool of = at - start == 2 && (text[start] | 0x20) == 'o' &&
                    (text[start + 1] | 0x20) == 'f' && !(start > 0 && text[start - 1] == '&');
    return of ? Before::kOf : Before::kOther;
  }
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
[[gnu::always_inline]] inline void KeywordStage::TakeClassified(Line& line, PascalWord word, int at,
                                                                int end) {
  if ((word == PascalWord::kProcedure || word == PascalWord::kFunction) &&
      NameFollows(line.padded_data(), end, line.length())) {
    Capitalize(line, at, end - at);
  }
  if constexpr (kStructure) {
    Before before = Before::kOther;
    if (word == PascalWord::kClass || word == PascalWord::kClassLike ||
        word == PascalWord::kInterface || word == PascalWord::kObject) {
      before = TokenBefore(line.padded_data(), code_from_, at, code_before_);
    }
    bounds_.WordAfter(word, before);
  }
}

template <bool kStructure, typename Line>
int KeywordStage::TakeSpecial(Line& line, int at) {
  const char* const text = line.padded_data();
  const int size = size_;
  const char byte = text[at];
  switch (byte) {
    case '\'': {
      // A literal runs to the next quote or to the end of the line.
      const int close = FindInLine(text, at + 1, size, '\'', '\0');
      if (kStructure) bounds_.MarkAfter(byte);
      code_from_ = close < 0 ? size : close + 1;
      code_before_ = Before::kOther;
      return code_from_;
    }
    case '{': {
      if (kStructure) code_before_ = TokenBefore(text, code_from_, at, code_before_);
      const int end = CommentEndInLine(text, at + 1, size, true);
      if (end < 0) state_ = State::kBraceComment;
      code_from_ = end < 0 ? size : end;
      return code_from_;
    }
    case '(':
      if (at + 1 < size && text[at + 1] == '*') {
        if (kStructure) code_before_ = TokenBefore(text, code_from_, at, code_before_);
        // The closing mark begins after the opening one: "(*)" opens a comment.
        const int end = CommentEndInLine(text, at + 2, size, false);
        if (end < 0) state_ = State::kParenComment;
        code_from_ = end < 0 ? size : end;
        return code_from_;
      }
      break;
    case '/':
      if (at + 1 < size && text[at + 1] == '/') {
        // A line comment.
        if (kStructure) code_before_ = TokenBefore(text, code_from_, at, code_before_);
        code_from_ = size;
        return size;
      }
      break;
    case '=':
      // ":=" is one mark, ":", whose "=" is not the "=" of a type.
      if (at > 0 && text[at - 1] == ':') return at + 1;
      break;
    default:
      break;
  }
  if (kStructure) bounds_.MarkAfter(byte);
  return at + 1;
}

template <typename LineKindsOf, typename Line>
[[gnu::always_inline]] inline void KeywordStage::ScanPlain(Line& line, const LineKindsOf& kinds) {
  const char* const text = line.padded_data();
  const int size = size_;
  int var_at = -1;
  auto events = kinds.starts | kinds.specials;
  while (!events.Empty()) {
    const int from = events.Lowest();
    events.DropLowest();
    if (!kinds.letters.Has(from)) {
      // "(" and "/" that open nothing go on; a literal or a comment is passed over.
      const char next = from + 1 < size ? text[from + 1] : ' ';
      if ((text[from] == '(' && next != '*') || (text[from] == '/' && next != '/')) continue;
      events = events.From(TakeSpecial<true>(line, from));
      continue;
    }
    if (!MayBeginOne(kActingPairs, text + from)) continue;
    const int end = kinds.letters.NextClear(from);
    const auto length = static_cast<size_t>(end - from);
    if (!MayBeIn(kActingFilters[0], text + from, length)) continue;
    const PascalWord word = RoleOfLetters(text + from, length);
    if (!Acts<true>(word, false)) continue;
    if (TakeRun<true>(line, word, from, end, false, var_at)) {
      // The bounds await a token, or a heading is on top: the full scan goes on.
      ScanCode<true>(line, kinds, end, State::kCode, var_at);
      return;
    }
  }
  if (var_at >= 0 && bounds_.OutsideEveryRoutine() && LoneVar(text, size, State::kCode)) {
    Capitalize(line, var_at, 3);
  }
  // Most lines end in a mark of code.
  const char last = text[size - 1];
  before_ = code_from_ < size && !IsWordByte(last) && last != ' ' && last != '='
                ? Before::kOther
                : LastTokenBefore(text, kinds.letters);
}

template <bool kStructure, typename Line>
void KeywordStage::Scan(Line& line, MarkBytes marks) {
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
  size_ = size;
  code_from_ = at;
  code_before_ = before_;
  if (kStructure && at == 0 && !bounds_.AwaitsToken() && !first_word_ahead_ &&
      !bounds_.HeadingOnTop()) {
    if (size > NarrowBits::kLimit) {
      ScanPlain(line, WideKindsOf<true, Openers::kAll>(text, size));
      return;
    }
    // A "(" opens nothing in a line without a "*", nor "'" and "{" in one without them.
    uint64_t letters = 0;
    uint64_t specials = 0;
    switch (OpenersOf(marks)) {
      case Openers::kSlash:
        NarrowBytesOf<Openers::kSlash>(text, size, letters, specials);
        break;
      case Openers::kQuoteBrace:
        NarrowBytesOf<Openers::kQuoteBrace>(text, size, letters, specials);
        break;
      case Openers::kAll:
        NarrowBytesOf<Openers::kAll>(text, size, letters, specials);
        break;
    }
    ScanPlain(line, Kinds<NarrowBits>{NarrowBits(letters), NarrowBits(NarrowStarts<3>(letters)),
                                      NarrowBits(specials)});
    return;
  }
  if (size > NarrowBits::kLimit) {
    ScanCode<kStructure>(line, WideKindsOf<kStructure, Openers::kAll>(text, size), at, start_state,
                         -1);
    return;
  }
  switch (OpenersOf(marks)) {
    case Openers::kSlash:
      ScanCode<kStructure>(line, NarrowKindsOf<kStructure, Openers::kSlash>(text, size), at,
                           start_state, -1);
      break;
    case Openers::kQuoteBrace:
      ScanCode<kStructure>(line, NarrowKindsOf<kStructure, Openers::kQuoteBrace>(text, size), at,
                           start_state, -1);
      break;
    case Openers::kAll:
      ScanCode<kStructure>(line, NarrowKindsOf<kStructure, Openers::kAll>(text, size), at,
                           start_state, -1);
      break;
  }
}

template <bool kStructure, typename LineKindsOf, typename Line>
void KeywordStage::ScanCode(Line& line, const LineKindsOf& kinds, int at, State start_state,
                            int var_at) {
  using Bits = decltype(kinds.letters);
  const char* const text = line.padded_data();
  const int size = size_;
  Bits parens;  // found when a heading needs them
  bool parens_found = false;
  while (at < size) {
    if ((kStructure && bounds_.AwaitsToken()) || first_word_ahead_) {
      at = TakeTokens<kStructure>(line, at, var_at);
      continue;
    }
    // The runs of letters and the special bytes, in order: a word that acts on nothing
    // is passed over, as the bounds await no token. In a heading "(" and ")" count too.
    const bool heading = kStructure && bounds_.HeadingOnTop();
    Bits events = kinds.starts | kinds.specials;
    if (heading) {
      if (!parens_found) {
        parens = BitsOf<Bits>(ParensOf(text, size));
        parens_found = true;
      }
      events = events | parens;
    }
    events = events.From(at);
    const WordFilter& filter = kStructure ? kActingFilters[heading ? 1 : 0] : kHeadingKeywords;
    at = size;
    while (!events.Empty()) {
      const int from = events.Lowest();
      events.DropLowest();
      if (!kinds.letters.Has(from)) {
        const int next = TakeOpener<kStructure>(line, from, heading);
        if (next > from + 1) events = events.From(next);
        continue;
      }
      const int end = kinds.letters.NextClear(from);
      const auto length = static_cast<size_t>(end - from);
      if (!MayBeIn(filter, text + from, length)) continue;
      const PascalWord word = RoleOfLetters(text + from, length);
      if (!Acts<kStructure>(word, heading)) continue;
      if (TakeRun<kStructure>(line, word, from, end, heading, var_at)) {
        // What the bounds await or count next has changed.
        at = end;
        break;
      }
    }
  }
  if constexpr (kStructure) {
    if (var_at >= 0 && bounds_.OutsideEveryRoutine() && LoneVar(text, size, start_state)) {
      Capitalize(line, var_at, 3);
    }
    before_ = LastTokenBefore(text, kinds.letters);
  }
}

template <bool kStructure, typename Line>
int KeywordStage::TakeTokens(Line& line, int at, int& var_at) {
  const char* const text = line.padded_data();
  const int size = size_;
  while (at < size && ((kStructure && bounds_.AwaitsToken()) || first_word_ahead_)) {
    // Every byte of code but the blanks: the next word or mark decides. A number, with
    // what follows it in word bytes, is no word.
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    if (IsWordByte(text[at])) {
      int end = at + 1;
      while (end < size && IsWordByte(text[end])) ++end;
      if (!IsDigit(text[at]) && TakeWord<kStructure>(line, at, end) == PascalWord::kVar) {
        var_at = at;
      }
      at = end;
      continue;
    }
    // A special byte, or any other byte that is no word byte and no blank.
    at = TakeSpecial<kStructure>(line, at);
  }
  return at;
}

template <bool kStructure, typename Line>
int KeywordStage::TakeOpener(Line& line, int at, bool heading) {
  // "(" and ")" count only in a heading, "/" only as "//": the others go on without
  // stopping.
  const char* const text = line.padded_data();
  const char byte = text[at];
  const bool followed = at + 1 < size_;
  if ((byte == '(' && !(followed && text[at + 1] == '*')) || byte == ')') {
    if (kStructure && heading) bounds_.MarkAfter(byte);
    return at + 1;
  }
  if (byte == '/' && !(followed && text[at + 1] == '/')) return at + 1;
  return TakeSpecial<kStructure>(line, at);
}

template <bool kStructure, typename Line>
[[gnu::always_inline]] inline bool KeywordStage::TakeRun(Line& line, PascalWord word, int at,
                                                         int end, bool heading, int& var_at) {
  // A run of letters within a longer word or after a number's digits is no word; a word
  // right after "&" is a name, whatever it spells, and acts on nothing.
  const char* const text = line.padded_data();
  const char before = at > 0 ? text[at - 1] : ' ';
  if (IsWordByte(before) || before == '&' || (end < size_ && IsWordByte(text[end]))) return false;
  TakeClassified<kStructure>(line, word, at, end);
  if (word == PascalWord::kVar) var_at = at;
  return kStructure && (bounds_.AwaitsToken() || bounds_.HeadingOnTop() != heading);
}

template <typename Bits>
RoutineBounds::Before KeywordStage::LastTokenBefore(const char* text, const Bits& letters) const {
  // Most lines end in a mark, or in a word of letters, found by their bits.
  const int size = size_;
  if (code_from_ >= size) return code_before_;
  const char last = text[size - 1];
  if (!IsWordByte(last) && last != ' ' && last != '=') return Before::kOther;
  if (letters.Has(size - 1)) {
    const int start = letters.RunStart(size - 1);
    if (start == code_from_ || !IsWordByte(text[start - 1])) {
      const bool of = size - start == 2 && (text[start] | 0x20) == 'o' &&
                      (text[start + 1] | 0x20) == 'f' && !(start > 0 && text[start - 1] == '&');
      return of ? Before::kOf : Before::kOther;
    }
  }
  return TokenBefore(text, code_from_, size, code_before_);
}

template void KeywordStage::Scan<true>(SourceLine& line, MarkBytes marks);
template void KeywordStage::Scan<true>(PrintedLine& line, MarkBytes marks);
template void KeywordStage::Scan<false>(SourceLine& line, MarkBytes marks);

}  // namespace listovane
