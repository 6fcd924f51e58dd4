/*
 * Reduces a text to mark bits: byte by byte through a switch, or in 16-byte loads for padded lines
 * where SSE2 is present.
 */
#include "text/mark_bytes.h"

namespace listovane {

namespace {

unsigned MarkOf(char byte) {
  switch (byte) {
    case '{':
      return MarkBytes::kBraceOpen;
    case '}':
      return MarkBytes::kBraceClose;
    case '(':
      return MarkBytes::kParen;
    case '*':
      return MarkBytes::kStar;
    case '\'':
      return MarkBytes::kQuote;
    default:
      return 0;
  }
}

}  // namespace

MarkBytes MarkBytes::Of(std::string_view text) {
  unsigned marks = 0;
  for (const char byte : text) marks |= MarkOf(byte);
  return MarkBytes(marks);
}

unsigned MarkBytes::Scan(const char* text, int size) {
#if defined(__SSE2__)
  const auto load = [text](int at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
  };
  // Size 0 ends here too: the mask clears all 16 loaded bytes, so stale marks past the end do not
  // count.
  if (size <= 16) {
    return Chunks(Chunks::FirstBytes(load(0), static_cast<size_t>(size))).Marks().marks_;
  }
  Chunks chunks(load(0));
  int offset = 16;
  // Leaves 1 to 16 bytes for the masked load: size 32 skips the loop and leaves 16, size 40 takes
  // one chunk and leaves 8.
  for (; size - offset > 16; offset += 16) chunks.Take(load(offset));
  chunks.Take(Chunks::FirstBytes(load(offset), static_cast<size_t>(size - offset)));
  return chunks.Marks().marks_;
#else
  return Of(std::string_view(text, static_cast<size_t>(size))).marks_;
#endif
}

}  // namespace listovane
