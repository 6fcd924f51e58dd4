#include "styles/comment_emphasis.h"

namespace listovane {

// Placeholders until comment emphasis is built.
void EmphasizeComments(char, SourceLine&, const PrinterCodes&) {}
bool InsideParenComment(char, int, const SourceLine&) { return false; }

}  // namespace listovane
