// Names taken out of declaration lines: a routine's name after its keyword, the next
// name of a var list, and the removal of "case", "of" and "record" from a declaration.
#pragma once

#include <array>
#include <string_view>

#include "text/bounded.h"

namespace listovane {

// Removed from the last name of a var list, in this order.
inline constexpr std::array<std::string_view, 3> kTypeKeywords = {"case", "of", "record"};

// What NextDeclaredName gives as name (none taken) or as text (the list is used up).
inline constexpr std::string_view kNoName = "@";

// The routine name in `line` from position `start`, the first character after the keyword.
Name60 ExtractRoutineName(int start, std::string_view line);

// Deletes the leftmost occurrence of each word of kTypeKeywords when it is a whole word.
void RemoveTypeKeywords(SourceLine& text);

// Moves the next name of the declaration list in `text` into `name` (blanks removed),
// consuming it; `name` is "@" when none was taken, `text` becomes "@" when used up.
void NextDeclaredName(Name60& name, SourceLine& text);

}  // namespace listovane
