// Code page 437, Latin-1 and UTF-8 decoding of printable stream bytes.
#include "preview/text_encoding.h"

#include <array>

namespace listovane::preview {

namespace {

// The upper half of code page 437, bytes 80 to FF.
constexpr std::array<char16_t, 128> kCp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7F;
constexpr uint8_t kFirstUpper = 0x80;
constexpr uint8_t kFirstLatin1Printable = 0xA0;  // 80 to 9F are Latin-1's controls

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length and value of the well-formed UTF-8 sequence at `pos`; length 0 when none.
DecodedCharacter Utf8Sequence(std::string_view bytes, size_t pos) {
  const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  const uint8_t lead = at(pos);
  size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {0, 0};
  }
  if (pos + length > bytes.size()) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if (!IsContinuation(at(pos + i))) return {0, 0};
    value = (value << 6) | (at(pos + i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {0, 0};
  }
  return {value, length};
}

}  // namespace

char32_t Cp437Character(uint8_t byte) {
  if (byte < kFirstPrintable) return kReplacementCharacter;
  if (byte < kFirstUpper) return byte == kDelete ? 0x2302 : byte;  // 7F: the house sign
  return kCp437Upper[byte - kFirstUpper];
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
