// The letters that stand in for the code page 437 bytes 80 to 9F on a printer that takes
// those bytes as control codes (the Epson command set: 8A is a line feed, 8C a form feed,
// 9B an escape): each accented letter without its accent, "?" for the signs without one.
#pragma once

#include <string_view>

namespace listovane {

// Bytes 80 to 9F, in order: Ç ü é â ä à å ç ê ë è ï î ì Ä Å, É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ.
constexpr std::string_view kUnaccentedLetters = "CueaaaaceeeiiiAAE??ooouuyOUc?Y?f";
static_assert(kUnaccentedLetters.size() == 0x20);

// `letter` itself, or its unaccented form when it is a byte 80 to 9F.
constexpr char UnaccentedLetter(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  return byte >= 0x80 && byte < 0xA0 ? kUnaccentedLetters[byte - 0x80] : letter;
}

}  // namespace listovane
