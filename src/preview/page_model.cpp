// UTF-8 output of the model's text, for the back ends.
#include "preview/page_model.h"

namespace listovane::preview {

// Encodes code points as UTF-8, choosing one to four bytes by range; Utf8 applies this to each
// character in turn. Bytes are appended, so existing contents of out are kept.
void AppendUtf8(char32_t character, std::string& out) {
  // Replaced before the ranges are tested; a surrogate would otherwise go out as three ill-formed
  // bytes.
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = 0xFFFD;
  if (character < 0x80) {
    out.push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (character >> 12)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (character >> 18)));
    out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  // One byte per character is the minimum; non-ASCII text grows the string further.
  out.reserve(text.size());
  for (const char32_t character : text) AppendUtf8(character, out);
  return out;
}

}  // namespace listovane::preview
