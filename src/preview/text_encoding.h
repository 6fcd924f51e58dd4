// Turns the text bytes of a printer stream into Unicode characters: code page 437,
// the printers' own character table, unless the stream was written in UTF-8 or
// Latin-1. Control bytes never reach this; the interpreter sorts them out first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listovane::preview {

enum class Encoding : uint8_t { kCp437, kUtf8, kLatin1 };

constexpr char32_t kReplacementCharacter = 0xFFFD;  // a byte that names no character

// The character of code page 437 for `byte` (20 to FF; below 20 the printers read
// control codes, so those bytes have no place here and give the replacement).
char32_t Cp437Character(uint8_t byte);

struct DecodedCharacter {
  char32_t character;
  size_t length;  // bytes used, at least 1
};

// The character that begins at `bytes[pos]` (pos < bytes.size()), a printable byte.
// In UTF-8 a complete, well-formed sequence is one character; any other byte above
// 7F stands alone and prints as the replacement character.
DecodedCharacter DecodeCharacter(std::string_view bytes, size_t pos, Encoding encoding);

// Whether a well-formed UTF-8 sequence of two or more bytes begins at `bytes[pos]`.
bool StartsUtf8Sequence(std::string_view bytes, size_t pos);

}  // namespace listovane::preview
