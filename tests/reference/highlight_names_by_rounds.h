// The name highlighting as the stage describes it, for tests that hold the faster ways of
// styles/highlight_names.h to it: for each name, rounds of the leftmost occurrence in a
// working copy of the line; and the same after a large table is narrowed down by the
// bytes the line holds.
#pragma once

#include <algorithm>
#include <string_view>

#include "reference/byte_set.h"
#include "styles/case_blocks.h"
#include "styles/highlight_names.h"
#include "text/bounded.h"
#include "text/name_table.h"
#include "text/printed_line.h"
#include "text/whole_word.h"

namespace listovane::reference {

// One name by the rounds: the leftmost occurrence in the working copy, again and again,
// at most kRoundLimit times; a whole word gets `on` before it and `off` after it in both
// lines, and every occurrence found is blotted out in the copy with kMarkerChar.
inline void HighlightNameByRounds(PrintedLine& current_line, const Name60& name,
                                  std::string_view on, std::string_view off) {
  PrintedLine work = current_line;
  for (int round = 0; round < kRoundLimit; ++round) {
    const int found = work.Find(name.view());
    if (found == 0) return;
    const bool whole =
        IsWholeWord(found, name.length(), work.view(), kLeadDelimiters, kTrailDelimiters);
    work.set(found, kMarkerChar);
    if (whole) {
      const int after = found + static_cast<int>(on.size()) + name.length();
      current_line.Insert(on, found);
      current_line.Insert(off, after);
      work.Insert(on, found);
      work.Insert(off, after);
    }
  }
}

// The names in slots 1 to `count` of `table`, one after the other, each by the rounds.
inline void HighlightNamesByRounds(PrintedLine& current_line, const NameTable& table, int count,
                                   std::string_view on, std::string_view off) {
  const int last = std::min(count, kTableSlots);
  for (int slot = 1; slot <= last; ++slot) {
    const Name60& name = table[slot - 1];
    if (!name.empty()) HighlightNameByRounds(current_line, name, on, off);
  }
}

// The same, but a table of more than four names is first narrowed down by the bytes the
// line holds, with those of both codes (which insertions may bring in): a name with a
// byte among none of them is not looked for.
inline void HighlightNamesByBytes(PrintedLine& current_line, const NameTable& table, int count,
                                  std::string_view on, std::string_view off) {
  constexpr int kNamesSearchedDirectly = 4;
  const int last = std::min(count, kTableSlots);
  ByteSet present(current_line.view());
  present.Add(on);
  present.Add(off);
  for (int slot = 1; slot <= last; ++slot) {
    const Name60& name = table[slot - 1];
    if (name.empty() || name.length() > current_line.length()) continue;
    if (last > kNamesSearchedDirectly && !present.MayHold(name.view())) continue;
    HighlightNameByRounds(current_line, name, on, off);
  }
}

}  // namespace listovane::reference
