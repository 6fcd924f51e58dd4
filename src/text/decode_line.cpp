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
  size_t offset = 0;
  uint64_t any = 0;
  for (; offset + sizeof(uint64_t) <= text.size(); offset += sizeof(uint64_t)) {
    uint64_t chunk;
    std::memcpy(&chunk, text.data() + offset, sizeof chunk);
    // The bytes are gathered without an early exit, so one test at the end covers the whole text.
    any |= chunk;
  }
  // The last 0 to 7 bytes land in the low eight bits of `any`, which the mask tests too.
  for (; offset < text.size(); ++offset) any |= static_cast<unsigned char>(text[offset]);
  return (any & kHighBits) != 0;
}

}  // namespace

bool PassesAsItIs(std::string_view raw, const LineDecoding& decoding, size_t keep) {
  const std::string_view kept = raw.substr(0, keep);
  if (!decoding.utf8) {
    // Read byte for byte, high bytes pass unchanged, so a tab is the one thing that can force
    // decoding.
    return !decoding.expand_tabs || std::memchr(kept.data(), '\t', kept.size()) == nullptr;
  }
  if (decoding.expand_tabs && std::memchr(kept.data(), '\t', kept.size()) != nullptr) {
    return false;
  }
  return !HoldsHighByte(kept);
}

size_t DecodeInto(std::string_view raw, const LineDecoding& decoding, bool file_start, char* out,
                  size_t capacity) {
  size_t written = 0;
  size_t offset = 0;
  while (offset < raw.size() && written < capacity) {
    char letter = raw[offset];
    if (decoding.utf8 && static_cast<unsigned char>(letter) >= 0x80) {
      char32_t character;
      const size_t length = DecodeUtf8(raw.substr(offset), character);
      if (length == 0) {
        letter = kNoForm;
        ++offset;
      } else {
        offset += length;
        // `offset` equals `length` just after a sequence that began at offset 0; a later mark is
        // converted like other characters.
        if (file_start && offset == length && character == kByteOrderMark) continue;
        const unsigned char byte = Cp437Byte(character);
        letter = byte != 0 ? static_cast<char>(byte) : kNoForm;
        if (decoding.unaccented) letter = UnaccentedLetter(letter);
      }
    } else {
      ++offset;
    }
    if (letter == '\t' && decoding.expand_tabs) {
      // The column is counted in characters written, not bytes read: after a two-byte "é",
      // `written` is 1 and the tab gives 7 blanks.
      const size_t blanks = kTabWidth - written % kTabWidth;
      // The cut can fall inside a tab: with a capacity of 4, a leading tab gives 4 blanks.
      for (size_t b = 0; b < blanks && written < capacity; ++b) out[written++] = ' ';
    } else {
      out[written++] = letter;
    }
  }
  return written;
}

}  // namespace listovane
