// The case and record stage as first written, with one search of the whole line per
// form of a word, for tests that hold the stage to it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "styles/case_blocks.h"
#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane::reference {

inline bool IsVariantHead(const SourceLine& line) {
  return line.Contains(":") &&
         (line.Contains(" case ") || line.Contains(" Case ") || line.Contains(" CASE "));
}

inline void BlankLiterals(SourceLine& w) {
  for (;;) {
    const int open = w.Find("'");
    if (open == 0) return;
    const int close = w.FindFrom("'", open + 1);
    if (close == 0) {
      w.set(open, '\0');
      return;
    }
    if (close == w.length()) {
      w.Truncate(open - 1);
      return;
    }
    const int literal = close - open + 1;
    const int blanks = std::min(literal, 58);
    w.Delete(open, literal - blanks);
    for (int i = 0; i < blanks; ++i) w.set(open + i, ' ');
  }
}

// The keyword as written, capitalised or in capitals, the first found decides; a
// non-whole occurrence is cut away with all before it and the search starts again.
inline bool HoldsWholeKeyword(std::string_view keyword, const SourceLine& line) {
  std::string capitalised(keyword);
  capitalised[0] = static_cast<char>(capitalised[0] - 32);
  std::string capitals(keyword);
  for (char& c : capitals) c = static_cast<char>(c - 32);
  const int length = static_cast<int>(keyword.size());
  SourceLine w = line;
  for (;;) {
    int p = w.Find(keyword);
    if (p == 0) p = w.Find(capitalised);
    if (p == 0) p = w.Find(capitals);
    if (p == 0) return false;
    if (IsWholeWord(p, length, w, kLeadDelimiters, kTrailDelimiters)) return true;
    w.Delete(1, p + length - 1);
  }
}

inline void MarkCaseBlocks(SourceLine& line) {
  if (IsVariantHead(line)) return;
  if (line.Contains("'")) BlankLiterals(line);
  for (const std::string_view keyword : {"case", "implementation", "record"}) {
    if (HoldsWholeKeyword(keyword, line)) {
      line.Append(kBlockMarker);
      return;
    }
  }
}

}  // namespace listovane::reference
