// UTF-8 conversion, tab expansion and the cut of a raw line; see decode_line.h.
#include "text/decode_line.h"

#include <cstdint>
#include <cstring>

#include "text/cp437.h"
#include "text/unaccented.h"
#include "text/utf8.h"

namespace listovane {

namespace {

constexpr size_t kTabWidth = 8;

// True when a byte of `text` is above 7F; eight bytes are tested at a time.
bool HoldsHighByte(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t i = 0;
  uint64_t any = 0;
  for (; i + sizeof(uint64_t) <= text.size(); i += sizeof(uint64_t)) {
    uint64_t chunk;
    std::memcpy(&chunk, text.data() + i, sizeof chunk);
    any |= chunk;
  }
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & kHighBits) != 0;
}

}  // namespace

bool PassesAsItIs(std::string_view raw, const LineDecoding& decoding, size_t keep) {
  const std::string_view kept = raw.substr(0, keep);
  if (!decoding.utf8) {
    return !decoding.expand_tabs || std::memchr(kept.data(), '\t', kept.size()) == nullptr;
  }
  if (decoding.expand_tabs && std::memchr(kept.data(), '\t', kept.size()) != nullptr) {
    return false;
  }
  return !HoldsHighByte(kept);
}

size_t DecodeInto(std::string_view raw, const LineDecoding& decoding, bool file_start, char* out,
                  size_t capacity) {
  size_t n = 0;
  size_t i = 0;
  while (i < raw.size() && n < capacity) {
    char c = raw[i];
    if (decoding.utf8 && static_cast<unsigned char>(c) >= 0x80) {
      char32_t character;
      const size_t length = DecodeUtf8(raw.substr(i), character);
      if (length == 0) {
        c = kNoForm;
        ++i;
      } else {
        i += length;
        if (file_start && i == length && character == kByteOrderMark) continue;
        const unsigned char byte = Cp437Byte(character);
        c = byte != 0 ? static_cast<char>(byte) : kNoForm;
        if (decoding.unaccented) c = UnaccentedLetter(c);
      }
    } else {
      ++i;
    }
    if (c == '\t' && decoding.expand_tabs) {
      const size_t blanks = kTabWidth - n % kTabWidth;
      for (size_t b = 0; b < blanks && n < capacity; ++b) out[n++] = ' ';
    } else {
      out[n++] = c;
    }
  }
  return n;
}

}  // namespace listovane
