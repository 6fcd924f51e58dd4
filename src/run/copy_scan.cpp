// Scans each source line as a Pascal compiler would for comments and literals: a
// literal runs to the next quote or the line's end, a brace comment to the next "}",
// a paren comment to the next "*)" after its "(*"; neither kind nests nor ends the other.
#include "run/copy_scan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "run/copy_writer.h"

namespace listovane {

namespace {

constexpr char kQuote = '\'';
constexpr char kDirectiveMark = '$';  // right after the opening mark: a compiler directive

// The first position from `at` of a character that may start a literal or a comment,
// or the line's length.
size_t NextMarkStart(std::string_view line, size_t at) {
#if defined(__SSE2__)
  // 16 bytes at a time while the line holds that many more; the rest one by one.
  const __m128i quote = _mm_set1_epi8(kQuote);
  const __m128i brace = _mm_set1_epi8('{');
  const __m128i paren = _mm_set1_epi8('(');
  for (; at + 16 <= line.size(); at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i marks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, brace)),
                     _mm_cmpeq_epi8(chunk, paren));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(marks));
    if (mask != 0) return at + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  while (at < line.size() && line[at] != kQuote && line[at] != '{' && line[at] != '(') ++at;
  return at;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

CopyScan::CopyScan(CopyMode copy_mode)
    : remove_brace_(copy_mode == CopyMode::kWithoutBraceComments ||
                    copy_mode == CopyMode::kWithoutComments),
      remove_paren_(copy_mode == CopyMode::kWithoutParenComments ||
                    copy_mode == CopyMode::kWithoutComments) {}

std::string_view CopyScan::KeepLine(std::string_view line) {
  kept_.clear();
  size_t at = 0;
  if (state_ != State::kCode) at = ScanComment(line, 0, false);
  while (at < line.size()) {
    if (state_ == State::kLiteral) {
      // Up to its closing quote, or to the end of the line.
      const size_t close = line.find(kQuote, at);
      const size_t end = close == std::string_view::npos ? line.size() : close + 1;
      kept_.append(line.substr(at, end - at));
      at = end;
      if (close != std::string_view::npos) state_ = State::kCode;
      continue;
    }
    // Code up to the next character that may start a literal or a comment.
    const size_t mark = NextMarkStart(line, at);
    kept_.append(line.substr(at, mark - at));
    at = mark;
    if (at == line.size()) break;
    if (line[at] == '{') {
      state_ = State::kBraceComment;
      at = OpenComment(line, at, 1);
    } else if (line[at] == '(' && at + 1 < line.size() && line[at + 1] == '*') {
      state_ = State::kParenComment;
      at = OpenComment(line, at, 2);
    } else {
      if (line[at] == kQuote) state_ = State::kLiteral;
      kept_ += line[at];
      ++at;
    }
  }
  // A literal never runs into the next line.
  if (state_ == State::kLiteral) state_ = State::kCode;
  return kept_;
}

size_t CopyScan::OpenComment(std::string_view line, size_t at, size_t mark_length) {
  // A "$" on the same line right after the mark makes a directive, kept in every mode.
  const bool directive = at + mark_length < line.size() && line[at + mark_length] == kDirectiveMark;
  const bool kind_removed = state_ == State::kBraceComment ? remove_brace_ : remove_paren_;
  removing_ = kind_removed && !directive;
  return ScanComment(line, at, true);
}

size_t CopyScan::ScanComment(std::string_view line, size_t at, bool opened_here) {
  const bool brace = state_ == State::kBraceComment;
  const std::string_view close = brace ? std::string_view("}") : std::string_view("*)");
  // The closing mark begins after the opening one: "(*)" opens a comment, not closes it.
  const size_t search_from = opened_here ? at + (brace ? 1 : 2) : at;
  const size_t found = line.find(close, search_from);
  const size_t end = found == std::string_view::npos ? line.size() : found + close.size();
  if (!removing_) {
    kept_.append(line.substr(at, end - at));
  } else if (found != std::string_view::npos && opened_here && !kept_.empty() &&
             IsWordChar(kept_.back()) && end < line.size() && IsWordChar(line[end])) {
    // Opened and closed on this line between two word characters: one blank keeps the
    // words apart (end{x}else becomes end else, not endelse).
    kept_ += ' ';
  }
  if (found != std::string_view::npos) state_ = State::kCode;
  return end;
}

void CopyScan::CopyLine(std::string_view line, TextSink& copy) {
  // A line of code alone, the most common, is kept whole: no need to copy it first.
  if (state_ == State::kCode && NextMarkStart(line, 0) == line.size()) {
    WriteCopyLine(line, blank_run_, copy);
    return;
  }
  WriteCopyLine(KeepLine(line), blank_run_, copy);
}

}  // namespace listovane
