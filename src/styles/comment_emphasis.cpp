// Comment emphasis: the print style codes inserted around the brace and parenthesis
// comments of current_line. Every search finds the leftmost occurrence in the line as it
// stands at that moment, the codes inserted by earlier steps included.
#include "styles/comment_emphasis.h"

#include <limits>
#include <string_view>

namespace listovane {
namespace {

// Stands for "no "(*" after the "}"": beyond any "*)", whatever the line's length.
constexpr int kNoOpening = std::numeric_limits<int>::max();
// The second brace comment's "}" is looked for in at most this many characters after its "{".
constexpr int kSecondCommentWindow = 100;

using WorkingCopy = Bounded<kSecondCommentWindow>;

// The marks of every byte the stage looks for: a line may hold all of them.
MarkBytes AllMarks() { return MarkBytes::Of("{}(*"); }

// InsideParenComment, where `marks` holds the marks of the line's bytes (or more).
bool InsideParenComment(OpenComment state, int close_pos, const PrintedLine& line,
                        MarkBytes marks) {
  // Without a "*" the line holds neither "(*" nor "*)".
  if (!marks.Has(MarkBytes::kStar)) return state == OpenComment::kParen;
  // The searches look after the "}"; positions in the line keep the order of positions in
  // the text after it.
  int open_at = marks.Has(MarkBytes::kParen) ? line.FindFrom("(*", close_pos + 1) : 0;
  if (open_at == 0) open_at = kNoOpening;
  const int close_at = line.FindFrom("*)", close_pos + 1);
  if (open_at <= close_at) return false;  // a new "(*" opens before that "*)"
  if (close_at > 0) return true;          // a "*)" follows with no "(*" before it
  return state == OpenComment::kParen;
}

// The code that follows the "}" at `close_pos`: small print when the text after it still
// lies inside a parenthesis comment, normal print otherwise.
std::string_view CodeAfterBrace(OpenComment state, int close_pos, const PrintedLine& line,
                                const PrinterCodes& codes, MarkBytes marks) {
  return InsideParenComment(state, close_pos, line, marks) ? codes[Code::kSmallPrintOn].view()
                                                           : codes[Code::kNormalPrint].view();
}

}  // namespace

bool InsideParenComment(OpenComment state, int close_pos, const PrintedLine& line) {
  return InsideParenComment(state, close_pos, line, AllMarks());
}

void EmphasizeComments(OpenComment comment_state, PrintedLine& current_line,
                       const PrinterCodes& codes) {
  EmphasizeComments(comment_state, current_line, codes, AllMarks());
}

void EmphasizeComments(OpenComment comment_state, PrintedLine& current_line,
                       const PrinterCodes& codes, MarkBytes marks) {
  const std::string_view brace_on = codes[Code::kBraceCommentOn].view();
  // A search for a text whose first byte the line does not hold finds nothing.
  const bool brace_open = marks.Has(MarkBytes::kBraceOpen);
  const bool brace_close = marks.Has(MarkBytes::kBraceClose);

  // First brace comment.
  int open = brace_open ? current_line.Find("{") : 0;
  if (open > 0) {
    current_line.Insert(brace_on, open);
    int close = brace_close ? current_line.Find("}") : 0;
    if (close > 0) {
      current_line.Insert(CodeAfterBrace(comment_state, close, current_line, codes, marks),
                          close + 1);

      // Second brace comment: the first "{" after a blank. The first one no longer
      // follows a blank once BraceCommentOn stands before it.
      open = current_line.Find(" {");
      if (open > 0) {
        const WorkingCopy after_open = current_line.Sub(open + 2, kSecondCommentWindow);
        current_line.Insert(brace_on, open + 1);
        close = after_open.Find("}");
        if (close > 0) {
          // Where that "}" stands now: it was at open + 1 + close and moved by the inserted code.
          const int close_now = static_cast<int>(brace_on.size()) + open + close + 1;
          current_line.Insert(CodeAfterBrace(comment_state, close_now, current_line, codes, marks),
                              close_now + 1);
        }
      }
    }
  } else {
    // The last line of a brace comment begun earlier: its first "}" gets the code of the
    // print that follows, as a "*)" without "(*" does below.
    const int close = brace_close ? current_line.Find("}") : 0;
    if (close > 0) {
      current_line.Insert(CodeAfterBrace(comment_state, close, current_line, codes, marks),
                          close + 1);
    }
  }

  // Parenthesis comment: independent of the brace comments and of each other.
  if (!marks.Has(MarkBytes::kStar)) return;
  open = marks.Has(MarkBytes::kParen) ? current_line.Find("(*") : 0;
  if (open > 0) current_line.Insert(codes[Code::kSmallPrintOn].view(), open);
  const int close = current_line.Find("*)");
  if (close > 0) current_line.Insert(codes[Code::kNormalPrint].view(), close + 2);
}

}  // namespace listovane
