// UTF-8 conversion, tab expansion and the cut of a raw line; see decode_line.h.
#include "text/decode_line.h"

#include <cstring>

#include "text/cp437.h"
#include "text/utf8.h"

namespace listovane {

namespace {

constexpr size_t kTabWidth = 8;

}  // namespace

bool PassesAsItIs(std::string_view raw, const LineDecoding& decoding, size_t keep) {
  const std::string_view kept = raw.substr(0, keep);
  if (!decoding.utf8) {
    return !decoding.expand_tabs || std::memchr(kept.data(), '\t', kept.size()) == nullptr;
  }
  unsigned char any_high = 0;
  bool any_tab = false;
  for (const char c : kept) {
    any_high |= static_cast<unsigned char>(c);
    any_tab |= c == '\t';
  }
  return (any_high & 0x80) == 0 && !(any_tab && decoding.expand_tabs);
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
