// Case and record blocks: blanks the string literals of the comment-free line and appends the block
// marker " beGin" to a line that opens a case statement, a record or an implementation part.
#pragma once

#include <array>
#include <string_view>

#include "text/bounded.h"

namespace listovane {

using BlockKeywordList = std::array<std::string_view, 3>;
inline constexpr BlockKeywordList kBlockKeywords = {"case", "implementation", "record"};
inline constexpr std::string_view kBlockMarker = " beGin";
// Blots out an occurrence already dealt with in a working copy of a line.
constexpr char kMarkerChar = '\0';

void MarkCaseBlocks(const BlockKeywordList& keywords, SourceLine& stripped_line);

}  // namespace listovane
