// The highlighting loop shared by the global and the local variable stages: every
// whole-word occurrence of each name of a table is wrapped in a pair of printer codes.
#pragma once

#include <string_view>

#include "index/routine_table.h"
#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane {

// The search for one name in one line handles at most this many occurrences. A code
// that holds the name followed by a delimiter, or a name that begins with MarkerChar,
// would otherwise bring the occurrence back at every round; an ordinary line of at
// most 120 characters never needs more rounds than it has characters.
constexpr int kRoundLimit = 120;

// For the names in slots 1 to `Count` of `Table`, one after the other: searches a
// working copy of `CurrentLine` for the leftmost occurrence again and again; a whole
// word gets `On` before it and `Off` after it in `CurrentLine` and in the working copy,
// and every occurrence found is blotted out in the working copy with MarkerChar. Each
// name starts from a fresh copy of `CurrentLine`, codes of earlier names included.
// HighlightNames for one pair of codes, which the run's printer fixes: what depends on
// them alone is worked out once.
class NameHighlighter {
 public:
  NameHighlighter(std::string_view On, std::string_view Off);
  void Highlight(SourceLine& CurrentLine, const NameTable& Table, int Count) const;

 private:
  CodeText on_;
  CodeText off_;
  // Bytes that keep a name from being handled in one pass: the delimiters, MarkerChar
  // and the bytes of both codes.
  CharSet unsafe_;
};

void HighlightNames(SourceLine& CurrentLine, const NameTable& Table, int Count, std::string_view On,
                    std::string_view Off);

// The same, every name by the rounds described above; for tests that hold the faster
// ways to them.
void HighlightNamesByRounds(SourceLine& CurrentLine, const NameTable& Table, int Count,
                            std::string_view On, std::string_view Off);

}  // namespace listovane
