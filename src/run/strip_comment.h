// Removal of one kind of comment, "(*" to "*)" or "{" to "}", from a line, with the
// comment still open at the line's end remembered in comment_state.
#pragma once

#include <string_view>

#include "text/bounded.h"

namespace listovane {

constexpr std::string_view kParenOpen = "(*";
constexpr std::string_view kBraceOpen = "{";

// Removes every comment opened by `open_mark` ("(*" or "{") from `line` into `result`.
// comment_state holds the opening character of a comment still open at the end of the
// last line handled ("(" or "{"), or 0; both kinds share it. `line` may be the same
// string as `result`.
void StripComment(std::string_view open_mark, char& comment_state, const SourceLine& line,
                  SourceLine& result);

}  // namespace listovane
