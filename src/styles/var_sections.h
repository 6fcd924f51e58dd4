// What the global and the local var sections share: the tests for the lines that open
// and close them, the fill-slot rule of their name tables, and the collection of the
// names of one declaration line.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/bounded.h"
#include "text/name_table.h"

namespace listovane {

// A count of kFullTable marks a full table; there is no such slot.
constexpr uint8_t kFullTable = kTableSlots + 1;

// Slot `slot` (counted from 1) holds no name; the slot past the table counts as empty.
inline bool SlotEmpty(const NameTable& table, int slot) {
  return slot < 1 || slot > kTableSlots || table[slot - 1].empty();
}

// The number of characters of `text` that are not blanks (character 32; a tab counts).
int LengthWithoutBlanks(std::string_view text);

// The line holds "begin", "Begin" or "BEGIN", also inside a longer word, and neither ","
// nor ":".
bool IsBeginLine(const SourceLine& line);

// Takes the names of the declaration list `line` into `table` from the fill slot `count`
// on, one NextDeclaredName after the other, until the list is used up or the table is
// full. The fill slot stays empty after the last name; "@" is never kept as a name.
// Does nothing unless `count` is a slot of the table (1 to kTableSlots).
void CollectDeclaredNames(const SourceLine& line, uint8_t& count, NameTable& table);

}  // namespace listovane
