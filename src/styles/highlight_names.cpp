// Each name of the table is handled in one of two ways. The rounds of the working copy,
// as the stage describes them, for any name; or, for a name that no inserted code can
// touch, every occurrence found in one search and handled left to right in CurrentLine
// directly, with the same result (the conditions are stated at SafeForOnePass).
#include "styles/highlight_names.h"

#include <algorithm>
#include <optional>

#include "styles/case_blocks.h"
#include "text/byte_set.h"
#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

// Tables of at most this many names are searched name by name; a larger one is first
// narrowed down by the bytes the line holds.
constexpr int kNamesSearchedDirectly = 4;

// With no byte of the name among the unsafe bytes (NameHighlighter), the rounds find exactly the
// occurrences that CurrentLine holds before the first round, left to right, as far as they still
// fit in the line:
// - an inserted code holds no byte of the name, so no occurrence begins or ends in
//   one, and none is made across one;
// - MarkerChar is not in the name, so a blotted start is never found again and a blot
//   makes no new occurrence;
// - a whole occurrence overlaps no other one: the other would hold the byte after it,
//   a delimiter, which the name does not hold; so the codes put around it cut none.
// The whole-word test reads the same verdicts in CurrentLine as in the working copy:
// the byte before an occurrence differs only where an earlier occurrence began there,
// and that byte (the name's first) is no delimiter, as MarkerChar is none. No line
// needs more rounds than it has characters, so the round limit is never reached.
bool SafeForOnePass(std::string_view name, const CharSet& unsafe) {
  for (const char c : name) {
    if (unsafe[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

void HighlightInOnePass(SourceLine& CurrentLine, const Name60& name, const Positions& starts,
                        std::string_view On, std::string_view Off) {
  const int length = name.length();
  const int codes_length = static_cast<int>(On.size() + Off.size());
  int shift = 0;  // bytes inserted before the occurrence in hand
  for (int at = starts.FirstFrom(0); at >= 0; at = starts.FirstFrom(at + 1)) {
    const int p = at + shift + 1;                       // 1-based, in CurrentLine as it is now
    if (p - 1 + length > CurrentLine.length()) return;  // pushed out of the line, as all after it
    if (!IsWholeWord(p, length, CurrentLine.view(), LeadDelimiters, TrailDelimiters)) continue;
    CurrentLine.Insert(On, p);
    CurrentLine.Insert(Off, p + static_cast<int>(On.size()) + length);
    shift += codes_length;
  }
}

// The stage's rounds: the leftmost occurrence in the working copy, again and again.
void HighlightByRounds(SourceLine& CurrentLine, const Name60& name, std::string_view On,
                       std::string_view Off) {
  const int on_length = static_cast<int>(On.size());
  SourceLine work = CurrentLine;
  for (int round = 0; round < kRoundLimit; ++round) {
    const int p = work.Find(name.view());
    if (p == 0) break;
    const bool whole = IsWholeWord(p, name.length(), work.view(), LeadDelimiters, TrailDelimiters);
    work.set(p, MarkerChar);
    if (whole) {
      // Both lines get the same insertions, so positions in the working copy stay
      // positions in CurrentLine.
      const int after = p + on_length + name.length();
      CurrentLine.Insert(On, p);
      CurrentLine.Insert(Off, after);
      work.Insert(On, p);
      work.Insert(Off, after);
    }
  }
}

}  // namespace

NameHighlighter::NameHighlighter(std::string_view On, std::string_view Off)
    : on_(On), off_(Off), unsafe_(TrailDelimiters) {  // every lead delimiter is a trail one
  unsafe_[static_cast<unsigned char>(MarkerChar)] = true;
  for (const char c : on_.view()) unsafe_[static_cast<unsigned char>(c)] = true;
  for (const char c : off_.view()) unsafe_[static_cast<unsigned char>(c)] = true;
}

void NameHighlighter::Highlight(SourceLine& CurrentLine, const NameTable& Table, int Count) const {
  const int last = std::min(Count, kTableSlots);
  if (last <= 0) return;
  // Bytes the line holds now or may hold after insertions; only built for a large table.
  std::optional<ByteSet> present;
  if (last > kNamesSearchedDirectly) {
    present.emplace(CurrentLine.view());
    present->Add(on_.view());
    present->Add(off_.view());
  }
  for (int slot = 1; slot <= last; ++slot) {
    const Name60& name = Table[slot - 1];
    if (name.empty() || name.length() > CurrentLine.length()) continue;
    if (present && !present->MayHold(name.view())) continue;
    // Most names occur in no line; the test of the name's bytes waits for one.
    const Positions starts = FindEvery(name.view(), CurrentLine.padded_data(),
                                       static_cast<size_t>(CurrentLine.length()));
    if (starts.empty()) continue;
    if (SafeForOnePass(name.view(), unsafe_)) {
      HighlightInOnePass(CurrentLine, name, starts, on_.view(), off_.view());
    } else {
      HighlightByRounds(CurrentLine, name, on_.view(), off_.view());
    }
  }
}

void HighlightNames(SourceLine& CurrentLine, const NameTable& Table, int Count, std::string_view On,
                    std::string_view Off) {
  NameHighlighter(On, Off).Highlight(CurrentLine, Table, Count);
}

void HighlightNamesByRounds(SourceLine& CurrentLine, const NameTable& Table, int Count,
                            std::string_view On, std::string_view Off) {
  const int last = std::min(Count, kTableSlots);
  for (int slot = 1; slot <= last; ++slot) {
    const Name60& name = Table[slot - 1];
    if (!name.empty()) HighlightByRounds(CurrentLine, name, On, Off);
  }
}

}  // namespace listovane
