// Code page 437, the character set of every built-in printer: its bytes 80 to FF and
// the Unicode characters they stand for, as the Unicode Consortium's table CP437.TXT
// maps them. Bytes below 80 are ASCII.
#pragma once

#include <cstdint>

namespace listovane {

// The byte (80 to FF) that stands for `character` (above U+007F), or 0 when code
// page 437 has no form for it.
unsigned char Cp437Byte(char32_t character);

// The character that the byte 80 to FF stands for.
char32_t Cp437Character(unsigned char byte);

}  // namespace listovane
