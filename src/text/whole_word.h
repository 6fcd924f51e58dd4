// The test that an occurrence of a word stands alone, judged only by the character
// just before it (against kLeadDelimiters) and the one just after it (kTrailDelimiters).
#pragma once

#include <array>
#include <string_view>

namespace listovane {

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeCharSet(std::string_view members) {
  CharSet set{};
  for (const char c : members) set[static_cast<unsigned char>(c)] = true;
  return set;
}

// May stand right before a whole word: blank # ( * + , - . / : ; < = > @ ^
inline constexpr CharSet kLeadDelimiters = MakeCharSet(" #(*+,-./:;<=>@^");
// May stand right after one: the lead delimiters and ) [ {
inline constexpr CharSet kTrailDelimiters = MakeCharSet(" #(*+,-./:;<=>@^)[{");

// True when the occurrence of `word_len` characters at 1-based `word_pos` of `line` is
// delimited on both sides; the start and the end of the line delimit.
bool IsWholeWord(int word_pos, int word_len, std::string_view line, const CharSet& lead_set,
                 const CharSet& trail_set);

}  // namespace listovane
