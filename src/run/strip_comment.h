// Removal of one kind of comment, "(*" to "*)" or "{" to "}", from a line, with the
// comment still open at the line's end remembered in CommentState.
#pragma once

#include <string_view>

#include "text/bounded.h"

namespace listovane {

constexpr std::string_view kParenOpen = "(*";
constexpr std::string_view kBraceOpen = "{";

// `line` may be the same string as `result`.
void StripComment(std::string_view OpenMark, char& CommentState, const SourceLine& line,
                  SourceLine& result);

}  // namespace listovane
