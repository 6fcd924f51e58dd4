// Stage 9: printer codes around comments in CurrentLine: BraceCommentOn before a "{",
// SmallPrintOn before a "(*", and after a comment's end the code of the print that
// follows it.
#pragma once

#include "printer/printer_codes.h"
#include "text/bounded.h"

namespace listovane {

// `CommentState` is the comment state after this line's stripping.
void EmphasizeComments(char CommentState, SourceLine& CurrentLine, const PrinterCodes& codes);

// True when the text after the "}" at `ClosePos` is taken to lie inside a "(*" comment.
bool InsideParenComment(char State, int ClosePos, const SourceLine& Line);

}  // namespace listovane
