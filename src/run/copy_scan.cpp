// Scans each source line as a Pascal compiler would for comments and literals: a
// literal runs to the next quote or the line's end, a brace comment to the next "}",
// a paren comment to the next "*)" after its "(*", a line comment from "//" to the
// line's end; neither kind nests nor ends the other.
//
// Most lines are code with no comment to remove, or lie inside a comment that they do
// not close: the marks the reader found tell them, and they are copied whole or not at
// all without a scan. The scan of the others puts the kept text together in the copy's
// own buffer.
#include "run/copy_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/read_slack.h"

namespace listovane {

namespace {

constexpr char kQuote = '\'';
constexpr size_t kChunk = 16;
constexpr char kDirectiveMark = '$';  // right after the opening mark: a compiler directive

bool IsMark(char byte) { return byte == kQuote || byte == '{' || byte == '(' || byte == '/'; }

#if defined(__SSE2__)
// Bit i set where byte i of `chunk` is a quote, "{", "(" or "/".
unsigned MarksOfChunk(__m128i chunk) {
  const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(kQuote)),
                                                  _mm_cmpeq_epi8(chunk, _mm_set1_epi8('{'))),
                                     _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('(')),
                                                  _mm_cmpeq_epi8(chunk, _mm_set1_epi8('/'))));
  return static_cast<unsigned>(_mm_movemask_epi8(marks));
}

__m128i Load16(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
__m128i Load8(const char* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); }
__m128i Load4(const char* at) {
  int32_t word;
  std::memcpy(&word, at, sizeof word);
  return _mm_cvtsi32_si128(word);
}
#endif

// Bit i set where byte i of the `size` bytes at `bytes` (at most 64) is a quote, "{", "("
// or "/", the bytes that may start a literal or a comment. Reads no byte past the end:
// a piece shorter than a load is taken by two loads that overlap.
uint64_t MarksOf(const char* bytes, size_t size) {
#if defined(__SSE2__)
  if (size >= 16) {
    uint64_t marks = 0;
    size_t at = 0;
    for (; at + 16 <= size; at += 16) marks |= uint64_t{MarksOfChunk(Load16(bytes + at))} << at;
    if (at < size) marks |= uint64_t{MarksOfChunk(Load16(bytes + size - 16))} << (size - 16);
    return marks;
  }
  if (size >= 8) {
    const unsigned chunk_marks =
        MarksOfChunk(_mm_unpacklo_epi64(Load8(bytes), Load8(bytes + size - 8)));
    return (chunk_marks & 0xFFu) | (uint64_t{chunk_marks >> 8} << (size - 8));
  }
  if (size >= 4) {
    const unsigned chunk_marks =
        MarksOfChunk(_mm_unpacklo_epi32(Load4(bytes), Load4(bytes + size - 4)));
    return (chunk_marks & 0xFu) | (uint64_t{(chunk_marks >> 4) & 0xFu} << (size - 4));
  }
#endif
  uint64_t marks = 0;
  for (size_t i = 0; i < size; ++i) {
    if (IsMark(bytes[i])) marks |= uint64_t{1} << i;
  }
  return marks;
}

// The marks of one line, found 64 bytes at a time: each byte is tested once, however
// often the scan asks for the next mark.
class MarkFinder {
 public:
  explicit MarkFinder(std::string_view line) : line_(line) {}

  // The first position from `at` of a quote, "{", "(" or "/", or the line's length.
  size_t Next(size_t at) {
    while (at < line_.size()) {
      if (at < start_ || at - start_ >= kWindow) {
        start_ = at;
        marks_ = MarksOf(line_.data() + at, std::min(kWindow, line_.size() - at));
      }
      const uint64_t ahead = marks_ >> (at - start_);
      if (ahead != 0) return at + static_cast<size_t>(__builtin_ctzll(ahead));
      at = start_ + kWindow;
    }
    return line_.size();
  }

 private:
  static constexpr size_t kWindow = 64;

  std::string_view line_;
  size_t start_ = std::numeric_limits<size_t>::max();  // of the window; none loaded yet
  uint64_t marks_ = 0;                                 // bit i: a mark at start_ + i
};

bool IsWordChar(char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '_';
}

}  // namespace

CopyScan::CopyScan(CopyMode copy_mode)
    : remove_brace_(copy_mode == CopyMode::kWithoutBraceComments ||
                    copy_mode == CopyMode::kWithoutComments),
      remove_paren_(copy_mode == CopyMode::kWithoutParenComments ||
                    copy_mode == CopyMode::kWithoutComments) {}

// The searches of a padded line (see text/read_slack.h), 16 bytes at a time from where
// each starts, without a call. Each gives the first position from `at` of what it looks
// for, or where there is none a position at or past the line's length (a match in the
// bytes past the line is none).
class CopyScan::LineSearch {
 public:
  // "(" is a mark unless the marks show that the line cannot hold "(*": a "(" of code
  // alone (a call) opens nothing, and the scan need not stop there.
  LineSearch(std::string_view line, std::optional<MarkBytes> marks)
      : line_(line),
        paren_(!marks || marks->HasAll(MarkBytes::kParen | MarkBytes::kStar) ? '(' : '/') {}

  std::string_view line() const { return line_; }
  size_t size() const { return line_.size(); }

  // A quote, "{", "(" or "/", the bytes that may start a literal or a comment.
  size_t Mark(size_t at) const {
    const char* const bytes = line_.data();
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8(kQuote);
    const __m128i brace = _mm_set1_epi8('{');
    const __m128i paren = _mm_set1_epi8(paren_);
    const __m128i slash = _mm_set1_epi8('/');
    for (; at < size(); at += kChunk) {
      const __m128i chunk = Load16(bytes + at);
      const __m128i marks =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, brace)),
                       _mm_or_si128(_mm_cmpeq_epi8(chunk, paren), _mm_cmpeq_epi8(chunk, slash)));
      if (const int found = _mm_movemask_epi8(marks)) return at + First(found);
    }
#else
    for (; at < size(); ++at) {
      const char byte = bytes[at];
      if (byte == kQuote || byte == '{' || byte == paren_ || byte == '/') return at;
    }
#endif
    return size();
  }
  // The byte `byte`: a quote or "}".
  size_t Byte(char byte, size_t at) const {
    const char* const bytes = line_.data();
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(byte);
    for (; at < size(); at += kChunk) {
      const __m128i chunk = Load16(bytes + at);
      if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, wanted))) {
        return at + First(found);
      }
    }
#else
    for (; at < size() && bytes[at] != byte; ++at) {
    }
#endif
    return at;
  }
  // "*)", by the "*" that starts it.
  size_t ParenClose(size_t at) const {
    const char* const bytes = line_.data();
#if defined(__SSE2__)
    const __m128i star = _mm_set1_epi8('*');
    const __m128i close = _mm_set1_epi8(')');
    // A "*)" starts before the last byte; the loads of the bytes after the "*" reach one
    // byte further than those of the "*", still inside the slack.
    for (; at + 1 < size(); at += kChunk) {
      const __m128i stars = _mm_cmpeq_epi8(Load16(bytes + at), star);
      const __m128i closes = _mm_cmpeq_epi8(Load16(bytes + at + 1), close);
      if (const int found = _mm_movemask_epi8(_mm_and_si128(stars, closes))) {
        // A "*" on the last byte, before a ")" past the line, closes nothing.
        const size_t star_at = at + First(found);
        return star_at + 1 < size() ? star_at : size();
      }
    }
#else
    for (; at + 1 < size(); ++at) {
      if (bytes[at] == '*' && bytes[at + 1] == ')') return at;
    }
#endif
    return size();
  }

 private:
  static size_t First(int bits) { return static_cast<size_t>(__builtin_ctz(bits)); }

  std::string_view line_;
  char paren_;
};

void CopyScan::CopyLine(std::string_view line, TextSink& copy) {
  CopyScanned(Padded(line), std::nullopt, copy);
}

std::string_view CopyScan::KeepLine(std::string_view line) {
  const std::string_view padded = Padded(line);
  if (kept_.size() < line.size() + kChunk) kept_.resize(line.size() + kChunk);
  return {kept_.data(), KeepInto(padded, std::nullopt, kept_.data())};
}

std::string_view CopyScan::Padded(std::string_view line) {
  padded_line_.assign(line);
  padded_line_.resize(line.size() + kReadSlack);
  return {padded_line_.data(), line.size()};
}

void CopyScan::CopyScanned(std::string_view line, std::optional<MarkBytes> marks, TextSink& copy) {
  // Put together where WriteLine would copy it, the same bytes at the same place; where
  // the copy's buffer has no room for it, in kept_ and then written.
  char* const room = copy.RoomFor(line.size() + kChunk);
  if (room == nullptr && kept_.size() < line.size() + kChunk) kept_.resize(line.size() + kChunk);
  char* const to = room != nullptr ? room : kept_.data();
  const size_t size = KeepInto(line, marks, to);
  if (room == nullptr) {
    WriteCopyLine({to, size}, blank_run_, copy);
  } else if (CountCopyLine(size, blank_run_)) {
    std::memcpy(to + size, TextSink::kLineEnd.data(), TextSink::kLineEnd.size());
    copy.Wrote(size + TextSink::kLineEnd.size());
  }
}

// The kept text is put together as the scan goes: `kept` bytes at `to`, then the line's
// bytes from keep_from on, which go over (in chunks: they read at most 15 bytes past the
// line, and write as far past the kept text, inside its room) when a comment is dropped
// or the line ends. A comment's text is scanned in one place, whether it goes on from
// the line before (mark_length 0) or opened on this line at `at`.
[[gnu::always_inline]] inline size_t CopyScan::KeepInto(std::string_view line,
                                                        std::optional<MarkBytes> marks, char* to) {
  const LineSearch search(line, marks);
  const size_t size = line.size();
  size_t kept = 0;
  size_t keep_from = 0;
  const auto keep_to = [&](size_t end) {
    for (size_t i = keep_from; i < end; i += kChunk) {
      std::memcpy(to + kept + (i - keep_from), line.data() + i, kChunk);
    }
    kept += end - keep_from;
  };
  size_t at = 0;
  size_t mark_length = 0;
  for (;;) {
    if (state_ != State::kCode) {
      const bool brace = state_ == State::kBraceComment;
      // The closing mark begins after the opening one: "(*)" opens a comment, not
      // closes it. Each kind's closing mark is as long as its opening one.
      const size_t found =
          brace ? search.Byte('}', at + mark_length) : search.ParenClose(at + mark_length);
      const bool closed = found < size;
      const size_t end = closed ? found + (brace ? 1 : 2) : size;
      if (removing_) {
        keep_to(at);
        keep_from = end;
        if (closed && mark_length > 0 && kept > 0 && IsWordChar(to[kept - 1]) && end < size &&
            IsWordChar(line[end])) {
          // Opened and closed on this line between two word characters: one blank keeps
          // the words apart (end{x}else becomes end else, not endelse).
          to[kept++] = ' ';
        }
      }
      if (!closed) break;
      state_ = State::kCode;
      at = end;
    }
    if ((at = search.Mark(at)) >= size) break;
    const char byte = line[at];
    if (byte == kQuote) {
      // A literal runs to its closing quote or to the end of the line: it never runs
      // into the next one.
      at = search.Byte(kQuote, at + 1) + 1;
      continue;
    }
    mark_length = byte == '{' ? 1 : byte == '(' && at + 1 < size && line[at + 1] == '*' ? 2 : 0;
    if (mark_length == 0) {
      // A line comment is kept as it stands: "{", "(*" and quotes in it open nothing.
      if (byte == '/' && at + 1 < size && line[at + 1] == '/') break;
      ++at;  // a "(" or "/" of code
      continue;
    }
    state_ = mark_length == 1 ? State::kBraceComment : State::kParenComment;
    // A "$" on the same line right after the mark makes a directive, kept in every mode.
    const bool directive = at + mark_length < size && line[at + mark_length] == kDirectiveMark;
    removing_ = (mark_length == 1 ? remove_brace_ : remove_paren_) && !directive;
  }
  keep_to(size);
  return kept;
}

// A line in pieces is scanned by the same rules, a piece at a time. A byte whose meaning
// the next one decides ("(" before "*", "/" before "/", "*" before ")", an opening mark
// before a "$") is held until that byte comes, perhaps with the next piece, and so is the
// blank that a removed comment may leave before a word.
void CopyScan::CopyPiece(std::string_view piece, TextSink& copy) {
  if (!in_pieces_) {
    in_pieces_ = true;
    within_ = state_ == State::kCode ? Within::kCode : Within::kComment;
    held_ = Held::kNothing;
    opened_on_line_ = false;
    blank_may_follow_ = false;
    kept_any_ = false;
  }
  size_t at = 0;
  while (at < piece.size()) {
    if (blank_may_follow_ || held_ != Held::kNothing) {
      if (Settle(piece[at], copy)) ++at;
    } else {
      at = ScanPiece(piece, at, copy);
    }
  }
}

void CopyScan::EndPieces(TextSink& copy) {
  if (!in_pieces_) CopyPiece({}, copy);
  SettleAtLineEnd(copy);
  in_pieces_ = false;
  if (kept_any_) {
    blank_run_ = 0;
    copy.EndLine();
  } else {
    WriteCopyLine({}, blank_run_, copy);
  }
}

size_t CopyScan::ScanPiece(std::string_view piece, size_t at, TextSink& copy) {
  const std::string_view rest = piece.substr(at);
  switch (within_) {
    case Within::kCode: {
      const size_t mark = MarkFinder(rest).Next(0);
      KeepPiece(rest.substr(0, mark), copy);
      if (mark == rest.size()) return piece.size();
      const char mark_byte = rest[mark];
      if (mark_byte == kQuote) {
        KeepPiece(rest.substr(mark, 1), copy);
        within_ = Within::kLiteral;
      } else if (mark_byte == '{') {
        BeginComment(true);
      } else {
        held_ = mark_byte == '(' ? Held::kParen : Held::kSlash;
      }
      return at + mark + 1;
    }
    case Within::kLiteral: {
      const size_t close = rest.find(kQuote);
      if (close == std::string_view::npos) {
        KeepPiece(rest, copy);
        return piece.size();
      }
      KeepPiece(rest.substr(0, close + 1), copy);
      within_ = Within::kCode;
      return at + close + 1;
    }
    case Within::kLineComment:
      KeepPiece(rest, copy);
      return piece.size();
    case Within::kComment:
      break;
  }
  if (state_ == State::kBraceComment) {
    const size_t close = rest.find('}');
    if (close == std::string_view::npos) {
      KeepOrDrop(rest, copy);
      return piece.size();
    }
    KeepOrDrop(rest.substr(0, close + 1), copy);
    CloseComment();
    return at + close + 1;
  }
  const size_t star = rest.find('*');
  if (star == std::string_view::npos) {
    KeepOrDrop(rest, copy);
    return piece.size();
  }
  KeepOrDrop(rest.substr(0, star), copy);
  held_ = Held::kStar;
  return at + star + 1;
}

bool CopyScan::Settle(char next, TextSink& copy) {
  if (blank_may_follow_) {
    blank_may_follow_ = false;
    if (IsWordChar(next)) KeepPiece(" ", copy);
    return false;
  }
  const Held held = held_;
  held_ = Held::kNothing;
  switch (held) {
    case Held::kParen:
      if (next == '*') {
        BeginComment(false);
        return true;
      }
      KeepPiece("(", copy);
      return false;
    case Held::kSlash:
      KeepPiece("/", copy);
      if (next == '/') {
        KeepPiece("/", copy);
        within_ = Within::kLineComment;
        return true;
      }
      return false;
    case Held::kStar:
      if (next == ')') {
        KeepOrDrop("*)", copy);
        CloseComment();
        return true;
      }
      KeepOrDrop("*", copy);
      return false;
    case Held::kOpening: {
      const bool brace = state_ == State::kBraceComment;
      removing_ = (brace ? remove_brace_ : remove_paren_) && next != kDirectiveMark;
      KeepOrDrop(brace ? "{" : "(*", copy);
      within_ = Within::kComment;
      return false;
    }
    case Held::kNothing:
      break;
  }
  return false;
}

void CopyScan::SettleAtLineEnd(TextSink& copy) {
  // The line's end decides as a byte would that neither opens nor closes anything; a
  // blank goes only between two words, and the line has no word after the comment.
  blank_may_follow_ = false;
  switch (held_) {
    case Held::kParen:
      KeepPiece("(", copy);
      break;
    case Held::kSlash:
      KeepPiece("/", copy);
      break;
    case Held::kStar:
      KeepOrDrop("*", copy);
      break;
    case Held::kOpening: {
      const bool brace = state_ == State::kBraceComment;
      removing_ = brace ? remove_brace_ : remove_paren_;
      KeepOrDrop(brace ? "{" : "(*", copy);
      break;
    }
    case Held::kNothing:
      break;
  }
  held_ = Held::kNothing;
  // A literal and a line comment end with the line; a comment of the other two kinds
  // goes on in state_.
  within_ = Within::kCode;
}

void CopyScan::BeginComment(bool brace) {
  state_ = brace ? State::kBraceComment : State::kParenComment;
  held_ = Held::kOpening;
  opened_on_line_ = true;
}

void CopyScan::CloseComment() {
  // Opened and closed on this line after a word character: one blank keeps it apart from
  // a word that follows.
  blank_may_follow_ = removing_ && opened_on_line_ && kept_any_ && IsWordChar(last_kept_);
  state_ = State::kCode;
  within_ = Within::kCode;
}

void CopyScan::KeepPiece(std::string_view bytes, TextSink& copy) {
  if (bytes.empty()) return;
  kept_any_ = true;
  last_kept_ = bytes.back();
  copy.Append(bytes);
}

}  // namespace listovane
