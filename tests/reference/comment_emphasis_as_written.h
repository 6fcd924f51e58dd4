// The comment emphasis stage as first written: every search made, and the text after a
// "}" copied out; for tests that hold the stage to it.
#pragma once

#include <limits>
#include <string_view>

#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/open_comment.h"
#include "text/printed_line.h"

namespace listovane::reference {

// Whether the text after the "}" at `close_pos` lies in a paren comment.
inline bool InsideParenAfter(OpenComment state, int close_pos, const PrintedLine& line) {
  const PrintedLine rest = line.Sub(close_pos + 1, line.length());
  int open_at = rest.Find("(*");
  if (open_at == 0) open_at = std::numeric_limits<int>::max();
  const int close_at = rest.Find("*)");
  if (open_at <= close_at) return false;
  if (close_at > 0) return true;
  return state == OpenComment::kParen;
}

// The code that follows the "}" at `close_pos`.
inline std::string_view CodeAfterBrace(OpenComment state, int close_pos, const PrintedLine& line,
                                       const PrinterCodes& codes) {
  return InsideParenAfter(state, close_pos, line) ? codes[Code::kSmallPrintOn].view()
                                                  : codes[Code::kNormalPrint].view();
}

inline void EmphasizeComments(OpenComment state, PrintedLine& line, const PrinterCodes& codes) {
  const std::string_view brace_on = codes[Code::kBraceCommentOn].view();
  int open = line.Find("{");
  if (open > 0) {
    line.Insert(brace_on, open);
    int close = line.Find("}");
    if (close > 0) {
      line.Insert(CodeAfterBrace(state, close, line, codes), close + 1);
      open = line.Find(" {");
      if (open > 0) {
        const Bounded<100> after_open = line.Sub(open + 2, 100);
        line.Insert(brace_on, open + 1);
        close = after_open.Find("}");
        if (close > 0) {
          const int at = static_cast<int>(brace_on.size()) + open + close + 1;
          line.Insert(CodeAfterBrace(state, at, line, codes), at + 1);
        }
      }
    }
  } else {
    const int close = line.Find("}");
    if (close > 0) line.Insert(CodeAfterBrace(state, close, line, codes), close + 1);
  }
  open = line.Find("(*");
  if (open > 0) line.Insert(codes[Code::kSmallPrintOn].view(), open);
  const int close = line.Find("*)");
  if (close > 0) line.Insert(codes[Code::kNormalPrint].view(), close + 2);
}

}  // namespace listovane::reference
