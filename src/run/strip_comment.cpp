// Removes every comment of one kind from a line. A comment still open at the line's end
// is remembered in comment_state, which both kinds share.
#include "run/strip_comment.h"

namespace listovane {

namespace {

// The marks of one kind of comment, fixed at compile time so that each search is one
// for a known text.
template <OpenComment kKind>
struct Marks {
  static constexpr std::string_view kOpen = kKind == OpenComment::kParen ? kParenOpen : kBraceOpen;
  static constexpr std::string_view kClose = kKind == OpenComment::kParen ? "*)" : "}";
};

// StripComment for one kind. Without `may_close` the line holds no "}" (for "*)": no
// "*"), so the searches for the closing mark, which would find nothing, are left out.
template <OpenComment kKind>
void StripKind(OpenComment& comment_state, const SourceLine& line, SourceLine& result,
               bool may_close) {
  constexpr std::string_view kOpen = Marks<kKind>::kOpen;
  constexpr std::string_view kClose = Marks<kKind>::kClose;
  constexpr int kOpenLength = static_cast<int>(kOpen.size());
  constexpr int kCloseLength = static_cast<int>(kClose.size());
  // Worked on in `result`, which starts as the line, or as the text after the close of a
  // comment open from an earlier line (`line` and `result` may be the same string).
  SourceLine& text = result;
  if (comment_state == kKind) {
    const int close_at = may_close ? line.Find(kClose) : 0;
    if (close_at == 0) {
      text.clear();
      return;
    }
    // Everything after the closing mark stays, so no program text is lost.
    text.Assign(line.Sub(close_at + kCloseLength, SourceLine::kCapacity));
    comment_state = OpenComment::kNone;
  } else if (&result != &line) {
    result = line;
  }

  // Each round removes the leftmost complete comment. A state of the other kind is
  // overwritten here: that comment is no longer remembered. No opening mark starts
  // before `from` (1-based): the text before a removed comment stays as it was, and an
  // opening mark that ends in the first byte moved in starts kOpenLength - 1 before it.
  int from = 1;
  for (;;) {
    const int open_at = text.FindFrom(kOpen, from);
    if (open_at == 0) break;
    // Searching from open_at + 1 lets "*)" share the opener's "*": "(*)" is a whole comment.
    const int close_at = may_close ? text.FindFrom(kClose, open_at + 1) : 0;
    if (close_at == 0) {
      text.Truncate(open_at - 1);
      comment_state = kKind;
      break;
    }
    comment_state = OpenComment::kNone;
    const int end = close_at + kCloseLength - 1;
    // A comment that ends the text leaves the text before it, which holds no opening
    // mark: nothing moves (most comments that a line holds end it).
    if (end == text.length()) {
      text.Truncate(open_at - 1);
      break;
    }
    text.Delete(open_at, end - open_at + 1);
    from = open_at - (kOpenLength - 1);
  }
}

// The kind of comment that `open_mark` ("(*" or "{") opens.
OpenComment KindOf(std::string_view open_mark) {
  return open_mark.front() == '(' ? OpenComment::kParen : OpenComment::kBrace;
}

}  // namespace

void StripComment(std::string_view open_mark, OpenComment& comment_state, const SourceLine& line,
                  SourceLine& result) {
  if (KindOf(open_mark) == OpenComment::kParen) {
    StripKind<OpenComment::kParen>(comment_state, line, result, true);
  } else {
    StripKind<OpenComment::kBrace>(comment_state, line, result, true);
  }
}

namespace {

// StripComment of `line` into itself, except that a line without the opening mark's
// bytes, while no comment of this kind is open, is taken as it is without a search:
// that is what StripComment makes of it. `may_close` as for StripKind.
template <OpenComment kKind>
void StripIfMarked(OpenComment& comment_state, SourceLine& line, bool may_open, bool may_close) {
  if (may_open || comment_state == kKind) StripKind<kKind>(comment_state, line, line, may_close);
}

}  // namespace

void CommentStripper::StripMarked(MarkBytes marks, SourceLine& stripped_line) {
  // Stripping only takes bytes away, so the stripped line holds no mark that the line
  // does not.
  const bool paren = marks.HasAll(MarkBytes::kParen | MarkBytes::kStar);
  const bool brace = marks.Has(MarkBytes::kBraceOpen);
  const bool brace_close = marks.Has(MarkBytes::kBraceClose);
  const bool star = marks.Has(MarkBytes::kStar);
  if (braces_first_) {
    StripIfMarked<OpenComment::kBrace>(comment_state_, stripped_line, brace, brace_close);
    StripIfMarked<OpenComment::kParen>(comment_state_, stripped_line, paren, star);
  } else {
    StripIfMarked<OpenComment::kParen>(comment_state_, stripped_line, paren, star);
    StripIfMarked<OpenComment::kBrace>(comment_state_, stripped_line, brace, brace_close);
  }
}

}  // namespace listovane
