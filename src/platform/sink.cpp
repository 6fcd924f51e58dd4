#include "platform/sink.h"

#include <string>

namespace listovane {

void TextSink::WriteRight(std::string_view text, int width) {
  const int blanks = width - static_cast<int>(text.size());
  if (blanks > 0) Write(std::string(static_cast<size_t>(blanks), ' '));
  Write(text);
}

}  // namespace listovane
