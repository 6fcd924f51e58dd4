// The highlighting loop shared by the global and the local variable stages: every
// whole-word occurrence of each name of a table is wrapped in a pair of printer codes.
#pragma once

#include <algorithm>
#include <string_view>

#include "text/bounded.h"
#include "text/name_index.h"
#include "text/name_table.h"
#include "text/printed_line.h"
#include "text/whole_word.h"
#include "text/word_runs.h"

namespace listovane {

// The search for one name in one line handles at most this many occurrences. A code
// that holds the name followed by a delimiter, or a name that begins with kMarkerChar,
// would otherwise bring the occurrence back at every round; an ordinary line of at
// most 120 characters never needs more rounds than it has characters.
constexpr int kRoundLimit = 120;

// For the names in slots 1 to `count` of `table`, one after the other: searches a
// working copy of `current_line` for the leftmost occurrence again and again; a whole
// word gets `on` before it and `off` after it in `current_line` and in the working copy,
// and every occurrence found is blotted out in the working copy with kMarkerChar. Each
// name starts from a fresh copy of `current_line`, codes of earlier names included.
// HighlightNames for one pair of codes, which the run's printer fixes: what depends on
// them alone is worked out once.
class NameHighlighter {
 public:
  NameHighlighter(std::string_view on, std::string_view off);
  // Only the names that `index` (built from `table`) finds standing as whole words;
  // `runs` are those of current_line. True when codes went in.
  bool Highlight(PrintedLine& current_line, const NameTable& table, int count,
                 const NameIndex& index, const WordRuns& runs) const {
    if (count <= 0) return false;
    return Highlight(current_line, table, count, index,
                     index.Candidates(current_line.padded_data(), runs));
  }
  // The same with `found`, the candidates that `index` gives for current_line as it
  // stands.
  bool Highlight(PrintedLine& current_line, const NameTable& table, int count,
                 const NameIndex& index, NameIndex::Slots found) const {
    const NameIndex::Slots slots = NameIndex::FirstSlots(std::min(count, kTableSlots));
    found &= slots;
    return found != 0 && HighlightCandidates(current_line, table, slots, found, index);
  }

 private:
  // The names of the `found` slots among `slots`, and those of the later slots that
  // become candidates in the line as the codes change it.
  bool HighlightCandidates(PrintedLine& current_line, const NameTable& table,
                           NameIndex::Slots slots, NameIndex::Slots found,
                           const NameIndex& index) const;
  // One name in the line as the names before it left it; true when codes went in.
  bool HighlightName(PrintedLine& current_line, const Name60& name) const;

  CodeText on_;
  CodeText off_;
  // Bytes that keep a name from being handled in one pass: the delimiters, kMarkerChar
  // and the bytes of both codes.
  CharSet unsafe_;
};

}  // namespace listovane
