// Tab expansion and the cut of a raw line; see decode_line.h.
#include "text/decode_line.h"

namespace listovane {

namespace {

constexpr size_t kTabWidth = 8;

}  // namespace

size_t DecodeInto(std::string_view raw, const LineDecoding& decoding, bool /*file_start*/,
                  char* out, size_t capacity) {
  size_t n = 0;
  for (const char c : raw) {
    if (n == capacity) break;
    if (c == '\t' && decoding.expand_tabs) {
      const size_t blanks = kTabWidth - n % kTabWidth;
      for (size_t i = 0; i < blanks && n < capacity; ++i) out[n++] = ' ';
    } else {
      out[n++] = c;
    }
  }
  return n;
}

}  // namespace listovane
