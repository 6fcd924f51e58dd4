// Removes every comment of one kind from a line. A comment still open at the line's end
// is remembered in comment_state, which both kinds share.
#include "run/strip_comment.h"

namespace listovane {

namespace {

constexpr std::string_view kParenClose = "*)";
constexpr std::string_view kBraceClose = "}";

// The kind of comment that `open_mark` ("(*" or "{") opens.
OpenComment KindOf(std::string_view open_mark) {
  return open_mark.front() == '(' ? OpenComment::kParen : OpenComment::kBrace;
}

}  // namespace

void StripComment(std::string_view open_mark, OpenComment& comment_state, const SourceLine& line,
                  SourceLine& result) {
  const OpenComment kind = KindOf(open_mark);
  const std::string_view close = kind == OpenComment::kParen ? kParenClose : kBraceClose;
  const int close_length = static_cast<int>(close.size());
  // Worked on in `result`, which starts as the line, or as the text after the close of a
  // comment open from an earlier line (`line` and `result` may be the same string).
  SourceLine& text = result;
  if (comment_state == kind) {
    const int close_at = line.Find(close);
    if (close_at == 0) {
      text.clear();
      return;
    }
    // Everything after the closing mark stays, so no program text is lost.
    text.Assign(line.Sub(close_at + close_length, SourceLine::kCapacity));
    comment_state = OpenComment::kNone;
  } else if (&result != &line) {
    result = line;
  }

  // Each round removes the leftmost complete comment. A state of the other kind is
  // overwritten here: that comment is no longer remembered.
  for (;;) {
    const int open_at = text.Find(open_mark);
    if (open_at == 0) break;
    // Searching from open_at + 1 lets "*)" share the opener's "*": "(*)" is a whole comment.
    const int close_at = text.FindFrom(close, open_at + 1);
    if (close_at == 0) {
      text.Truncate(open_at - 1);
      comment_state = kind;
      break;
    }
    text.Delete(open_at, close_at + close_length - open_at);
    comment_state = OpenComment::kNone;
  }
}

namespace {

// StripComment, except that a line without the opening mark's bytes, while no comment
// of this kind is open, is taken as it is without a search: that is what StripComment
// makes of it.
void StripIfMarked(std::string_view open_mark, OpenComment& comment_state, const SourceLine& line,
                   SourceLine& result, bool may_open) {
  if (!may_open && comment_state != KindOf(open_mark)) {
    if (&result != &line) result = line;
    return;
  }
  StripComment(open_mark, comment_state, line, result);
}

}  // namespace

void CommentStripper::StripMarked(MarkBytes marks, SourceLine& stripped_line) {
  // Stripping only takes bytes away, so the stripped line holds no mark that the line
  // does not.
  const bool paren = marks.HasAll(MarkBytes::kParen | MarkBytes::kStar);
  const bool brace = marks.Has(MarkBytes::kBraceOpen);
  if (braces_first_) {
    StripIfMarked(kBraceOpen, comment_state_, stripped_line, stripped_line, brace);
    StripIfMarked(kParenOpen, comment_state_, stripped_line, stripped_line, paren);
  } else {
    StripIfMarked(kParenOpen, comment_state_, stripped_line, stripped_line, paren);
    StripIfMarked(kBraceOpen, comment_state_, stripped_line, stripped_line, brace);
  }
}

}  // namespace listovane
