/*
 * Turns a name into printable text in one pass: each step takes one decoded character or one
 * undecodable byte, and gives it a short escape, hex bytes or a plain copy.
 */
#include "platform/report_name.h"

#include "text/utf8.h"

namespace listovane {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1 = 0x9F;

void AppendHexBytes(std::string_view bytes, std::string& out) {
  for (const char byte : bytes) {
    // Through a signed char, 0x9B would be negative and index outside kHexDigits; as 155 it gives
    // digits 9 and 11, "\x9B".
    const auto value = static_cast<unsigned char>(byte);
    out += "\\x";
    out += kHexDigits[value >> 4];
    out += kHexDigits[value & 0xF];
  }
}

// The letter of a C0 control's short escape ("n" for LF), or 0 when it has none.
char ShortEscape(char32_t character) {
  switch (character) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    case 0x1B:
      return 'e';
    case '\\':
      return '\\';
    default:
      return 0;
  }
}

}  // namespace

std::string EscapedName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  while (!name.empty()) {
    char32_t character = 0;
    const size_t length = DecodeUtf8(name, character);
    // Length 0 means nothing decoded; taking one byte anyway keeps the loop moving, so in "\xC3("
    // the C3 is escaped alone and "(" decoded afresh.
    const std::string_view sequence = name.substr(0, length == 0 ? 1 : length);
    const char letter = length == 0 ? 0 : ShortEscape(character);
    const bool control = character < 0x20 || (character >= kDelete && character <= kLastC1);
    if (letter != 0) {
      out += '\\';
      out += letter;
    } else if (length == 0 || control) {
      AppendHexBytes(sequence, out);
    } else {
      out += sequence;
    }
    name.remove_prefix(sequence.size());
  }
  return out;
}

}  // namespace listovane
