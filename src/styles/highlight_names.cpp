#include "styles/highlight_names.h"

#include <algorithm>

#include "styles/case_blocks.h"
#include "text/byte_set.h"
#include "text/whole_word.h"

namespace listovane {

void HighlightNames(SourceLine& CurrentLine, const NameTable& Table, int Count, std::string_view On,
                    std::string_view Off) {
  const int on_length = static_cast<int>(On.size());
  const int last = std::min(Count, kTableSlots);
  SourceLine work;
  ByteSet present(CurrentLine.view());
  for (int slot = 1; slot <= last; ++slot) {
    const Name60& name = Table[slot - 1];
    // The working copy starts as CurrentLine: a name that CurrentLine does not hold
    // needs no copy, and most names of a table are absent from most lines.
    if (!present.MayHold(name.view()) || CurrentLine.Find(name.view()) == 0) continue;
    work = CurrentLine;
    for (int round = 0; round < kRoundLimit; ++round) {
      const int p = work.Find(name.view());
      if (p == 0) break;
      const bool whole =
          IsWholeWord(p, name.length(), work.view(), LeadDelimiters, TrailDelimiters);
      work.set(p, MarkerChar);
      if (whole) {
        // Both lines get the same insertions, so positions in the working copy stay
        // positions in CurrentLine.
        const int after = p + on_length + name.length();
        CurrentLine.Insert(On, p);
        CurrentLine.Insert(Off, after);
        present.Add(On);
        present.Add(Off);
        work.Insert(On, p);
        work.Insert(Off, after);
      }
    }
  }
}

}  // namespace listovane
