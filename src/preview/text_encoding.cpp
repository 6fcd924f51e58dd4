// Code page 437, Latin-1 and UTF-8 decoding of printable stream bytes.
#include "preview/text_encoding.h"

#include "text/cp437.h"
#include "text/utf8.h"

namespace listovane::preview {

namespace {

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kFirstUpper = 0x80;
constexpr uint8_t kFirstLatin1Printable = 0xA0;  // 80 to 9F are Latin-1's controls

// Length and value of the well-formed UTF-8 sequence at `pos`; length 0 when none.
DecodedCharacter Utf8Sequence(std::string_view bytes, size_t pos) {
  char32_t value = 0;
  const size_t length = DecodeUtf8(bytes.substr(pos), value);
  return {length > 1 ? value : 0, length > 1 ? length : 0};
}

}  // namespace

char32_t Cp437Character(uint8_t byte) {
  if (byte < kFirstPrintable) return kReplacementCharacter;
  if (byte < kFirstUpper) return byte == kDelete ? 0x2302 : byte;  // 7F: the house sign
  return listovane::Cp437Character(byte);
}

bool StartsUtf8Sequence(std::string_view bytes, size_t pos) {
  return pos < bytes.size() && Utf8Sequence(bytes, pos).length != 0;
}

DecodedCharacter DecodeCharacter(std::string_view bytes, size_t pos, Encoding encoding) {
  const uint8_t byte = static_cast<uint8_t>(bytes[pos]);
  if (byte < kFirstUpper) return {Cp437Character(byte), 1};
  switch (encoding) {
    case Encoding::kCp437:
      return {Cp437Character(byte), 1};
    case Encoding::kLatin1:
      return {byte >= kFirstLatin1Printable ? char32_t{byte} : kReplacementCharacter, 1};
    case Encoding::kUtf8: {
      const DecodedCharacter sequence = Utf8Sequence(bytes, pos);
      if (sequence.length != 0) return sequence;
      return {kReplacementCharacter, 1};
    }
  }
  return {kReplacementCharacter, 1};
}

}  // namespace listovane::preview
