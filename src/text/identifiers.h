// Names taken out of declaration lines: a routine's name after its keyword, the next
// name of a var list, and the removal of "case", "of" and "record" from a declaration.
#pragma once

#include <array>
#include <string_view>

#include "text/bounded.h"

namespace listovane {

// Removed from the last name of a var list, in this order.
inline constexpr std::array<std::string_view, 3> TypeKeywords = {"case", "of", "record"};

// What NextDeclaredName gives as name (none taken) or as text (the list is used up).
inline constexpr std::string_view kNoName = "@";

// The routine name in `Line` from position `Start`, the first character after the keyword.
Name60 ExtractRoutineName(int Start, std::string_view Line);

// Deletes the leftmost occurrence of each word of TypeKeywords when it is a whole word.
void RemoveTypeKeywords(SourceLine& Text);

// Moves the next name of the declaration list in `Text` into `Name` (blanks removed),
// consuming it; `Name` is "@" when none was taken, `Text` becomes "@" when used up.
void NextDeclaredName(Name60& Name, SourceLine& Text);

}  // namespace listovane
