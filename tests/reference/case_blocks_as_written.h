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

inline void BlankLiterals(SourceLine& work) {
  for (;;) {
    const int open = work.Find("'");
    if (open == 0) return;
    const int close = work.FindFrom("'", open + 1);
    if (close == 0) {
      work.set(open, '\0');
      return;
    }
    if (close == work.length()) {
      work.Truncate(open - 1);
      return;
    }
    const int literal = close - open + 1;
    const int blanks = std::min(literal, 58);
    work.Delete(open, literal - blanks);
    for (int i = 0; i < blanks; ++i) work.set(open + i, ' ');
  }
}

// The keyword as written, capitalised or in capitals, the first found decides; a
// non-whole occurrence is cut away with all before it and the search starts again.
inline bool HoldsWholeKeyword(std::string_view keyword, const SourceLine& line) {
  std::string capitalised(keyword);
  capitalised[0] = static_cast<char>(capitalised[0] - 32);
  std::string capitals(keyword);
  for (char& letter : capitals) letter = static_cast<char>(letter - 32);
  const int length = static_cast<int>(keyword.size());
  SourceLine work = line;
  for (;;) {
    int found = work.Find(keyword);
    if (found == 0) found = work.Find(capitalised);
    if (found == 0) found = work.Find(capitals);
    if (found == 0) return false;
    if (IsWholeWord(found, length, work, kLeadDelimiters, kTrailDelimiters)) return true;
    work.Delete(1, found + length - 1);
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
