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
  // Most lines hold no comment of this kind and none is open: the line as it is.
  if (comment_state != kind && line.Find(open_mark) == 0) {
    if (&result != &line) result = line;
    return;
  }
  // Worked on in a copy: `line` and `result` may be the same string.
  SourceLine text = line;

  if (comment_state == kind) {
    // A comment of this kind is open from an earlier line.
    const int k = text.Find(close);
    if (k == 0) {
      result.clear();
      return;
    }
    // Everything after the closing mark stays, so no program text is lost.
    text.Delete(1, k + close_length - 1);
    comment_state = OpenComment::kNone;
  }

  // Each round removes the leftmost complete comment. A state of the other kind is
  // overwritten here: that comment is no longer remembered.
  for (;;) {
    const int p = text.Find(open_mark);
    if (p == 0) break;
    // Searching from p + 1 lets "*)" share the opener's "*": "(*)" is a whole comment.
    const int k = text.FindFrom(close, p + 1);
    if (k == 0) {
      text.Truncate(p - 1);
      comment_state = kind;
      break;
    }
    text.Delete(p, k + close_length - p);
    comment_state = OpenComment::kNone;
  }
  result = text;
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

void CommentStripper::Strip(const SourceLine& current_line, MarkBytes marks,
                            SourceLine& stripped_line) {
  // Stripping only takes bytes away, so the stripped line holds no mark that the line
  // does not.
  const bool paren = marks.HasAll(MarkBytes::kParen | MarkBytes::kStar);
  const bool brace = marks.Has(MarkBytes::kBraceOpen);
  if (braces_first_) {
    StripIfMarked(kBraceOpen, comment_state_, current_line, stripped_line, brace);
    StripIfMarked(kParenOpen, comment_state_, stripped_line, stripped_line, paren);
  } else {
    StripIfMarked(kParenOpen, comment_state_, current_line, stripped_line, paren);
    StripIfMarked(kBraceOpen, comment_state_, stripped_line, stripped_line, brace);
  }
}

}  // namespace listovane
