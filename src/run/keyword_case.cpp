// The line is scanned from token to token, not byte by byte: the bits of its word bytes
// and of its other bytes that are no blank are found 16 bytes at a time, and the scan
// jumps from one word's start or one such byte to the next. Only the words and marks
// that can matter reach the routine bounds.
#include "run/keyword_case.h"

#include <array>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/pascal_words.h"

namespace listovane {

namespace {

constexpr int kBitsLimit = 128;  // a line holds at most 120 characters

bool IsWordByte(char c) {
  const auto lower = static_cast<unsigned char>(static_cast<unsigned char>(c) | 0x20u);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Positions 0 to 127 of a line as bits.
class LineBits {
 public:
  LineBits() = default;
  explicit LineBits(const std::array<uint64_t, 2>& bits) : bits_(bits) {}
  bool Has(int at) const { return ((bits_[at >> 6] >> (at & 63)) & 1) != 0; }
  void Set(int at) { bits_[at >> 6] |= uint64_t{1} << (at & 63); }
  // The first set position from `at`, or kBitsLimit.
  int Next(int at) const {
    if (at < 64) {
      const uint64_t low = bits_[0] >> at;
      if (low != 0) return at + __builtin_ctzll(low);
      at = 64;
    }
    if (at >= kBitsLimit) return kBitsLimit;
    const uint64_t high = bits_[1] >> (at - 64);
    return high != 0 ? at + __builtin_ctzll(high) : kBitsLimit;
  }
  // The first clear position from `at`.
  int NextClear(int at) const {
    LineBits inverse;
    inverse.bits_[0] = ~bits_[0];
    inverse.bits_[1] = ~bits_[1];
    return inverse.Next(at);
  }
  // Set where this is set and the position before is not (or is the first).
  LineBits Starts() const {
    LineBits starts;
    starts.bits_[0] = bits_[0] & ~(bits_[0] << 1);
    starts.bits_[1] = bits_[1] & ~((bits_[1] << 1) | (bits_[0] >> 63));
    return starts;
  }
  void Clear(int at) { bits_[at >> 6] &= ~(uint64_t{1} << (at & 63)); }
  // Set where this is set at the position and the `n` - 1 after it.
  LineBits RunsOfAtLeast(int n) const {
    LineBits runs = *this;
    for (int i = 1; i < n; ++i) {
      runs.bits_[0] &= (bits_[0] >> i) | (bits_[1] << (64 - i));
      runs.bits_[1] &= bits_[1] >> i;
    }
    return runs;
  }
  LineBits operator&(const LineBits& other) const {
    LineBits both;
    both.bits_[0] = bits_[0] & other.bits_[0];
    both.bits_[1] = bits_[1] & other.bits_[1];
    return both;
  }
  LineBits operator|(const LineBits& other) const {
    LineBits both;
    both.bits_[0] = bits_[0] | other.bits_[0];
    both.bits_[1] = bits_[1] | other.bits_[1];
    return both;
  }

 private:
  std::array<uint64_t, 2> bits_{};
};

// The bytes of a line the scan stops at.
struct LineKinds {
  LineBits words;     // letters, digits, "_"
  LineBits specials;  // "'", "{", "(" and "/": a literal or a comment may begin there
  LineBits solid;     // every byte that is no word byte and no blank
  LineBits marks;     // ")" and "=": the routine bounds take them whatever came before
};

// `text` is padded (see text/read_slack.h), `size` at most 120. The marks only `kStructure`.
template <bool kStructure>
LineKinds KindsOf(const char* text, int size) {
  LineKinds kinds;
#if defined(__SSE2__)
  const auto is = [](__m128i chunk, char c) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)); };
  const auto mask = [](__m128i bytes) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(bytes))};
  };
  std::array<uint64_t, 2> words{};
  std::array<uint64_t, 2> specials{};
  std::array<uint64_t, 2> solid{};
  std::array<uint64_t, 2> marks{};
  for (int at = 0; at < size; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    // Unsigned range tests: a wrapping subtraction brings the range's first byte to 0,
    // a saturating one the whole range.
    const __m128i letters = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), _mm_set1_epi8('a')),
                      _mm_set1_epi8('z' - 'a')),
        _mm_setzero_si128());
    const __m128i digits = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(chunk, _mm_set1_epi8('0')), _mm_set1_epi8('9' - '0')),
        _mm_setzero_si128());
    const __m128i word = _mm_or_si128(_mm_or_si128(letters, digits), is(chunk, '_'));
    const int half = at >> 6;
    const int shift = at & 63;
    words[half] |= mask(word) << shift;
    specials[half] |= mask(_mm_or_si128(_mm_or_si128(is(chunk, '\''), is(chunk, '{')),
                                        _mm_or_si128(is(chunk, '('), is(chunk, '/'))))
                      << shift;
    if constexpr (kStructure) {
      marks[half] |= mask(_mm_or_si128(is(chunk, ')'), is(chunk, '='))) << shift;
      solid[half] |= (~mask(_mm_or_si128(word, is(chunk, ' '))) & 0xFFFF) << shift;
    }
  }
  // Bytes past the line do not count.
  const auto cut = [size](std::array<uint64_t, 2>& bits) {
    if (size < 64) {
      bits[0] &= (uint64_t{1} << size) - 1;
      bits[1] = 0;
    } else {
      bits[1] &= (uint64_t{1} << (size - 64)) - 1;
    }
  };
  cut(words);
  cut(specials);
  cut(solid);
  cut(marks);
  kinds.words = LineBits(words);
  kinds.specials = LineBits(specials);
  kinds.solid = LineBits(solid);
  kinds.marks = LineBits(marks);
#else
  for (int at = 0; at < size; ++at) {
    const char c = text[at];
    if (IsWordByte(c)) kinds.words.Set(at);
    if (c == '\'' || c == '{' || c == '(' || c == '/') kinds.specials.Set(at);
    if (kStructure && (c == ')' || c == '=')) kinds.marks.Set(at);
    if (kStructure && !IsWordByte(c) && c != ' ') kinds.solid.Set(at);
  }
#endif
  return kinds;
}

void Capitalize(SourceLine& line, int at, int size) {
  for (int i = at; i < at + size; ++i) {
    const char c = line.at(i + 1);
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

template <bool kStructure>
void KeywordStage::ScanLine(SourceLine& line) {
  const char* const text = line.padded_data();
  const int size = line.length();
  const std::string_view view = line.view();
  const State start_state = state_;

  int at = 0;
  if (state_ != State::kCode) {
    const size_t end = CommentEnd(view, 0, state_ == State::kBraceComment);
    if (end == std::string_view::npos) return;
    at = static_cast<int>(end);
    state_ = State::kCode;
  }
  const LineKinds kinds = KindsOf<kStructure>(text, size);
  const LineBits starts = kinds.words.Starts();
  // The scan stops at the starts of words and where a literal or a comment may begin.
  // Without the structure only the header word and words of 8 or 9 letters count; with
  // it the marks that matter whatever came before, and while the bounds await the next
  // word or mark (after "procedure", "= class" and the like), every byte of code.
  LineBits stops = kinds.specials;
  LineBits every_stop;
  if (kStructure) {
    // ":=" is one mark, whose "=" is not the "=" of a type.
    LineBits marks = kinds.marks;
    LineBits solid = kinds.solid;
    for (int eq = marks.Next(0); eq < size; eq = marks.Next(eq + 1)) {
      if (text[eq] == '=' && eq > 0 && text[eq - 1] == ':') {
        marks.Clear(eq);
        solid.Clear(eq);
      }
    }
    every_stop = stops | solid | starts;
    stops = stops | marks | starts;
  } else {
    stops = stops | (first_word_ahead_ ? starts : starts & kinds.words.RunsOfAtLeast(8));
  }
  int words = 0;
  int var_at = -1;
  while ((at = (kStructure && bounds_.Awaits() ? every_stop : stops).Next(at)) < size) {
    const char c = text[at];
    if (kinds.words.Has(at)) {
      const int end = kinds.words.NextClear(at);
      if (IsDigit(c)) {  // a number, with what follows it in word bytes
        at = end;
        continue;
      }
      ++words;
      const auto length = static_cast<size_t>(end - at);
      // A word right after "&" is a name, whatever it spells.
      const bool escaped = at > 0 && text[at - 1] == '&';
      const PascalWord word = escaped || (!kStructure && !first_word_ahead_ && length > 9)
                                  ? PascalWord::kName
                                  : ClassifyWord(text + at, length);
      if (first_word_ahead_) {
        first_word_ahead_ = false;
        if (word == PascalWord::kProgram || word == PascalWord::kUnit) {
          Capitalize(line, at, static_cast<int>(length));
        }
      }
      if ((word == PascalWord::kProcedure || word == PascalWord::kFunction) &&
          NameFollows(text, end, size)) {
        Capitalize(line, at, static_cast<int>(length));
      }
      if (kStructure) {
        if (word == PascalWord::kVar) var_at = at;
        bounds_.Word(word);
      }
      at = end;
      continue;
    }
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
      default:
        break;
    }
    if (kStructure) bounds_.Mark(c);
    ++at;
  }
  if (kStructure && var_at >= 0 && words == 1 && bounds_.OutsideEveryRoutine() &&
      LoneVar(view, start_state)) {
    Capitalize(line, var_at, 3);
  }
}

void KeywordStage::Scan(SourceLine& line, bool first_of_reading, bool structure) {
  if (first_of_reading) {
    state_ = State::kCode;
    first_word_ahead_ = true;
    bounds_.Restart();
  }
  if (structure) {
    ScanLine<true>(line);
  } else {
    ScanLine<false>(line);
  }
}

}  // namespace listovane
