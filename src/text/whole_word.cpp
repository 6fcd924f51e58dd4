#include "text/whole_word.h"

namespace listovane {

bool IsWholeWord(int WordPos, int WordLen, std::string_view Line, const CharSet& LeadSet,
                 const CharSet& TrailSet) {
  const int length = static_cast<int>(Line.size());
  if (WordPos > 1 &&
      (WordPos - 2 >= length || !LeadSet[static_cast<unsigned char>(Line[WordPos - 2])])) {
    return false;
  }
  const int last = WordPos - 1 + WordLen;  // position of the occurrence's last character
  if (last >= length) return true;
  return TrailSet[static_cast<unsigned char>(Line[last])];
}

}  // namespace listovane
