#include "platform/sink.h"

#include <algorithm>

namespace listovane {

namespace {

constexpr std::string_view kBlanks = "                                ";

}  // namespace

void TextSink::WriteRight(std::string_view text, int width) {
  // The blanks go out from a constant, a piece at a time: nothing is allocated per line.
  for (int blanks = width - static_cast<int>(text.size()); blanks > 0;) {
    const int piece = std::min(blanks, static_cast<int>(kBlanks.size()));
    Append(kBlanks.substr(0, static_cast<size_t>(piece)));
    blanks -= piece;
  }
  Append(text);
}

}  // namespace listovane
