#include "styles/var_sections.h"

#include "text/identifiers.h"

namespace listovane {

int LengthWithoutBlanks(std::string_view text) {
  int length = 0;
  for (const char c : text) {
    if (c != ' ') ++length;
  }
  return length;
}

bool IsBeginLine(const SourceLine& line) {
  return (line.Contains("begin") || line.Contains("Begin") || line.Contains("BEGIN")) &&
         !line.Contains(",") && !line.Contains(":");
}

void CollectDeclaredNames(const SourceLine& Line, uint8_t& Count, NameTable& Table) {
  if (Count < 1 || Count > kTableSlots) return;
  SourceLine rest = Line;
  do {
    Name60& slot = Table[Count - 1];
    NextDeclaredName(slot, rest);
    // A slot left at "@" is filled again by the next name or emptied below.
    if (slot != kNoName) ++Count;
    if (rest == kNoName && Count <= kTableSlots) Table[Count - 1].clear();
  } while (rest != kNoName && Count != kFullTable);
}

}  // namespace listovane
