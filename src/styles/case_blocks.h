// Case and record blocks: blanks the string literals of the comment-free line and appends the block
// marker " beGin" to a line that opens a case statement, a record or an implementation part.
#pragma once

#include <string_view>

#include "styles/block_words.h"
#include "text/bounded.h"
#include "text/mark_bytes.h"

namespace listovane {

inline constexpr std::string_view kBlockMarker = " beGin";
// Blots out an occurrence already dealt with in a working copy of a line.
constexpr char kMarkerChar = '\0';

namespace case_blocks_detail {

// Marks `stripped_line`, whose block words are `words`, and keeps `words` true to the
// line as it leaves it.
void MarkLine(SourceLine& stripped_line, BlockWords& words);

}  // namespace case_blocks_detail

// Marks `stripped_line` and returns its block words as it leaves it, for the nesting
// stage. `marks` are those of a line that holds every byte of `stripped_line`, such as
// the line it was stripped from: without a quote there, the line holds no literal.
// Inline: most lines hold neither a literal nor a keyword of this stage.
inline BlockWords MarkCaseBlocks(SourceLine& stripped_line, MarkBytes marks) {
  BlockWords words(stripped_line, marks.Has(MarkBytes::kQuote));
  if (words.may_hold_quote() || !words.empty(BlockWords::kCase, BlockWords::kRecord)) {
    case_blocks_detail::MarkLine(stripped_line, words);
  }
  return words;
}

// The same, with the marks of `stripped_line` itself.
inline BlockWords MarkCaseBlocks(SourceLine& stripped_line) {
  return MarkCaseBlocks(stripped_line, MarkBytes(stripped_line));
}

}  // namespace listovane
