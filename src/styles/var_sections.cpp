/*
 * Measures a line without its blanks, spots lines that hold a begin, and fills a name table from a
 * declaration list.
 */
#include "styles/var_sections.h"

#include "text/identifiers.h"

namespace listovane {

int LengthWithoutBlanks(std::string_view text) {
  int length = 0;
  for (const char letter : text) {
    if (letter != ' ') ++length;
  }
  return length;
}

bool IsBeginLine(const SourceLine& line) {
  return (line.Contains("begin") || line.Contains("Begin") || line.Contains("BEGIN")) &&
         !line.Contains(",") && !line.Contains(":");
}

void CollectDeclaredNames(const SourceLine& line, uint8_t& count, NameTable& table) {
  if (count < 1 || count > kTableSlots) return;
  SourceLine rest = line;
  do {
    Name60& slot = table[count - 1];
    NextDeclaredName(slot, rest);
    // A slot left at "@" is filled again by the next name or emptied below.
    if (slot != kNoName) ++count;
    // When the last name fills the last slot, `count` is already kFullTable and would index past
    // the table, so the clearing is skipped.
    if (rest == kNoName && count <= kTableSlots) table[count - 1].clear();
  } while (rest != kNoName && count != kFullTable);
}

}  // namespace listovane
