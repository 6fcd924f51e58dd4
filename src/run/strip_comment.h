// Removal of one kind of comment, "(*" to "*)" or "{" to "}", from a line, with the
// comment still open at the line's end remembered in CommentState.
#pragma once

#include <string_view>

#include "text/bounded.h"

namespace listovane {

constexpr std::string_view kParenOpen = "(*";
constexpr std::string_view kBraceOpen = "{";

// Removes every comment opened by `OpenMark` ("(*" or "{") from `line` into `result`.
// CommentState holds the opening character of a comment still open at the end of the
// last line handled ("(" or "{"), or 0; both kinds share it. `line` may be the same
// string as `result`.
void StripComment(std::string_view OpenMark, char& CommentState, const SourceLine& line,
                  SourceLine& result);

}  // namespace listovane
