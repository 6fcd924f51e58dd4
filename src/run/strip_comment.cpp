// Removes every comment of one kind from a line. A comment still open at the line's end
// is remembered in CommentState, which both kinds share.
#include "run/strip_comment.h"

namespace listovane {

namespace {

constexpr std::string_view kParenClose = "*)";
constexpr std::string_view kBraceClose = "}";

}  // namespace

void StripComment(std::string_view OpenMark, char& CommentState, const SourceLine& line,
                  SourceLine& result) {
  const char kind = OpenMark.front();
  const std::string_view close = kind == '(' ? kParenClose : kBraceClose;
  const int close_length = static_cast<int>(close.size());
  // Most lines hold no comment of this kind and none is open: the line as it is.
  if (CommentState != kind && line.Find(OpenMark) == 0) {
    if (&result != &line) result = line;
    return;
  }
  // Worked on in a copy: `line` and `result` may be the same string.
  SourceLine text = line;

  if (CommentState == kind) {
    // A comment of this kind is open from an earlier line.
    const int k = text.Find(close);
    if (k == 0) {
      result.clear();
      return;
    }
    // Everything after the closing mark stays, so no program text is lost.
    text.Delete(1, k + close_length - 1);
    CommentState = 0;
  }

  // Each round removes the leftmost complete comment. A state of the other kind is
  // overwritten here: that comment is no longer remembered.
  for (;;) {
    const int p = text.Find(OpenMark);
    if (p == 0) break;
    // Searching from p + 1 lets "*)" share the opener's "*": "(*)" is a whole comment.
    const int k = text.FindFrom(close, p + 1);
    if (k == 0) {
      text.Truncate(p - 1);
      CommentState = kind;
      break;
    }
    text.Delete(p, k + close_length - p);
    CommentState = 0;
  }
  result = text;
}

}  // namespace listovane
