// Comment stripping as first written, for tests that hold the stripper to it.
#pragma once

#include <string_view>

#include "run/strip_comment.h"
#include "text/bounded.h"
#include "text/open_comment.h"

namespace listovane::reference {

// StripComment as first written: the line copied, the comment open from an earlier line
// cut from the copy, then the leftmost complete comment removed round after round.
inline void StripComment(std::string_view open_mark, OpenComment& state, const SourceLine& line,
                         SourceLine& result) {
  const OpenComment kind = open_mark == kParenOpen ? OpenComment::kParen : OpenComment::kBrace;
  const std::string_view close = kind == OpenComment::kParen ? "*)" : "}";
  const int close_length = static_cast<int>(close.size());
  SourceLine text = line;
  if (state == kind) {
    const int close_at = text.Find(close);
    if (close_at == 0) {
      result.clear();
      return;
    }
    text.Delete(1, close_at + close_length - 1);
    state = OpenComment::kNone;
  }
  for (;;) {
    const int open_at = text.Find(open_mark);
    if (open_at == 0) break;
    const int close_at = text.FindFrom(close, open_at + 1);
    if (close_at == 0) {
      text.Truncate(open_at - 1);
      state = kind;
      break;
    }
    text.Delete(open_at, close_at + close_length - open_at);
    state = OpenComment::kNone;
  }
  result = text;
}

}  // namespace listovane::reference
