// The test that an occurrence of a word stands alone, judged only by the character
// just before it (against kLeadDelimiters) and the one just after it (kTrailDelimiters).
#pragma once

#include <array>
#include <string_view>

namespace listovane {

using CharSet = std::array<bool, 256>;

constexpr CharSet MakeCharSet(std::string_view members) {
  CharSet set{};
  for (const char member : members) set[static_cast<unsigned char>(member)] = true;
  return set;
}

// May stand right before a whole word: blank # ( * + , - . / : ; < = > @ ^
inline constexpr CharSet kLeadDelimiters = MakeCharSet(" #(*+,-./:;<=>@^");
// May stand right after one: the lead delimiters and ) [ {
inline constexpr CharSet kTrailDelimiters = MakeCharSet(" #(*+,-./:;<=>@^)[{");

// True when the occurrence of `word_len` characters at 1-based `word_pos` of `line` is
// delimited on both sides; the start and the end of the line delimit. Inline: most lines
// that reach a stage's search hold a word to judge.
inline bool IsWholeWord(int word_pos, int word_len, std::string_view line, const CharSet& lead_set,
                        const CharSet& trail_set) {
  const int length = static_cast<int>(line.size());
  if (word_pos > 1 &&
      (word_pos - 2 >= length || !lead_set[static_cast<unsigned char>(line[word_pos - 2])])) {
    return false;
  }
  const int last = word_pos - 1 + word_len;  // position of the occurrence's last character
  if (last >= length) return true;
  return trail_set[static_cast<unsigned char>(line[last])];
}

}  // namespace listovane
