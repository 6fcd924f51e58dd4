// Comment emphasis: printer codes around the comments of the printed line: BraceCommentOn before a
// "{", SmallPrintOn before a "(*", and after a comment's end the code of the print that follows it.
#pragma once

#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/mark_bytes.h"
#include "text/open_comment.h"
#include "text/printed_line.h"

namespace listovane {

// `comment_state` is the comment still open after this line's stripping.
void EmphasizeComments(OpenComment comment_state, PrintedLine& current_line,
                       const PrinterCodes& codes);
// The same, where `marks` holds the marks of every byte the line may hold during the
// stage (those of the line and of the codes inserted, or more): a search for a mark the
// line cannot hold is left out.
void EmphasizeComments(OpenComment comment_state, PrintedLine& current_line,
                       const PrinterCodes& codes, MarkBytes marks);

// True when the text after the "}" at `close_pos` is taken to lie inside a "(*" comment.
bool InsideParenComment(OpenComment state, int close_pos, const PrintedLine& line);

}  // namespace listovane
