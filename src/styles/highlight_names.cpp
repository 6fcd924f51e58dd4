// Each name of the table is handled in one of two ways. The rounds of the working copy,
// as the stage describes them, for any name; or, for a name that no inserted code can
// touch, every occurrence found in one search and handled left to right in current_line
// directly, with the same result (the conditions are stated at SafeForOnePass).
#include "styles/highlight_names.h"

#include <algorithm>

#include "styles/case_blocks.h"
#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

// With no byte of the name among the unsafe bytes (NameHighlighter), the rounds find exactly the
// occurrences that current_line holds before the first round, left to right:
// - an inserted code holds no byte of the name, so no occurrence begins or ends in
//   one, and none is made across one;
// - kMarkerChar is not in the name, so a blotted start is never found again and a blot
//   makes no new occurrence;
// - a whole occurrence overlaps no other one: the other would hold the byte after it,
//   a delimiter, which the name does not hold; so the codes put around it cut none.
// The whole-word test reads the same verdicts in current_line as in the working copy:
// the byte before an occurrence differs only where an earlier occurrence began there,
// and that byte (the name's first) is no delimiter, as kMarkerChar is none. The k-th
// occurrence is the one the k-th round finds, so the occurrences after the round limit
// are left as the rounds leave them (only a line that other stages' codes made long has
// that many).
bool SafeForOnePass(std::string_view name, const CharSet& unsafe) {
  for (const char byte : name) {
    if (unsafe[static_cast<unsigned char>(byte)]) return false;
  }
  return true;
}

// True when codes went in.
bool HighlightInOnePass(PrintedLine& current_line, const Name60& name, const Positions& starts,
                        std::string_view on, std::string_view off) {
  const int length = name.length();
  const int codes_length = static_cast<int>(on.size() + off.size());
  int shift = 0;  // bytes inserted before the occurrence in hand
  bool inserted = false;
  int round = 0;
  for (int at = starts.FirstFrom(0); at >= 0 && round < kRoundLimit;
       at = starts.FirstFrom(at + 1), ++round) {
    const int position = at + shift + 1;  // 1-based, in current_line as it is now
    if (!IsWholeWord(position, length, current_line.view(), kLeadDelimiters, kTrailDelimiters))
      continue;
    current_line.Insert(on, position);
    current_line.Insert(off, position + static_cast<int>(on.size()) + length);
    shift += codes_length;
    inserted = true;
  }
  return inserted;
}

// The stage's rounds: the leftmost occurrence in the working copy, again and again. True
// when codes went in.
bool HighlightByRounds(PrintedLine& current_line, const Name60& name, std::string_view on,
                       std::string_view off) {
  const int on_length = static_cast<int>(on.size());
  bool inserted = false;
  PrintedLine work = current_line;
  for (int round = 0; round < kRoundLimit; ++round) {
    const int found = work.Find(name.view());
    if (found == 0) break;
    const bool whole =
        IsWholeWord(found, name.length(), work.view(), kLeadDelimiters, kTrailDelimiters);
    work.set(found, kMarkerChar);
    if (whole) {
      // Both lines get the same insertions, so positions in the working copy stay
      // positions in current_line.
      const int after = found + on_length + name.length();
      current_line.Insert(on, found);
      current_line.Insert(off, after);
      work.Insert(on, found);
      work.Insert(off, after);
      inserted = true;
    }
  }
  return inserted;
}

}  // namespace

NameHighlighter::NameHighlighter(std::string_view on, std::string_view off)
    : on_(on), off_(off), unsafe_(kTrailDelimiters) {  // every lead delimiter is a trail one
  unsafe_[static_cast<unsigned char>(kMarkerChar)] = true;
  for (const char byte : on_.view()) unsafe_[static_cast<unsigned char>(byte)] = true;
  for (const char byte : off_.view()) unsafe_[static_cast<unsigned char>(byte)] = true;
}

bool NameHighlighter::HighlightCandidates(PrintedLine& current_line, const NameTable& table,
                                          NameIndex::Slots slots, NameIndex::Slots found,
                                          const NameIndex& index) const {
  bool inserted = false;
  while (found != 0) {
    const int slot = __builtin_ctz(found) + 1;
    found &= found - 1;
    if (!HighlightName(current_line, table[static_cast<size_t>(slot - 1)])) continue;
    inserted = true;
    // The codes make other words: the names after this one are looked up in the line as
    // it is now.
    const NameIndex::Slots after = slots & ~NameIndex::FirstSlots(slot);
    if (after != 0) {
      found = index.Candidates(current_line.padded_data(), current_line.length()) & after;
    }
  }
  return inserted;
}

bool NameHighlighter::HighlightName(PrintedLine& current_line, const Name60& name) const {
  if (name.empty() || name.length() > current_line.length()) return false;
  // Positions hold the starts in a line of at most Positions::kLimit characters; a
  // longer one (its codes made it so) takes the rounds, which come to the same.
  if (current_line.length() > Positions::kLimit) {
    return HighlightByRounds(current_line, name, on_.view(), off_.view());
  }
  // Most names occur in no line; the test of the name's bytes waits for one.
  const Positions starts = FindEvery(name.view(), current_line.padded_data(),
                                     static_cast<size_t>(current_line.length()));
  if (starts.empty()) return false;
  if (SafeForOnePass(name.view(), unsafe_)) {
    return HighlightInOnePass(current_line, name, starts, on_.view(), off_.view());
  }
  return HighlightByRounds(current_line, name, on_.view(), off_.view());
}

}  // namespace listovane
