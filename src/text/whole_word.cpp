/*
 * Turns a 1-based occurrence into the indexes of its two neighbours and looks each up in the
 * caller's set; the word's own bytes are not read.
 */
#include "text/whole_word.h"

namespace listovane {

bool IsWholeWord(int word_pos, int word_len, std::string_view line, const CharSet& lead_set,
                 const CharSet& trail_set) {
  const int length = static_cast<int>(line.size());
  // At `word_pos` 3 the byte before is line[1]; a start beyond length + 1 fails here.
  if (word_pos > 1 &&
      (word_pos - 2 >= length || !lead_set[static_cast<unsigned char>(line[word_pos - 2])])) {
    return false;
  }
  const int last = word_pos - 1 + word_len;  // position of the occurrence's last character
  if (last >= length) return true;
  return trail_set[static_cast<unsigned char>(line[last])];
}

}  // namespace listovane
