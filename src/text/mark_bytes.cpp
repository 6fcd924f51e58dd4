/*
 * Reduces a text to the set of marks among its bytes: Of ORs one bit per byte, while Scan gathers
 * 16-byte chunks under SSE2 and otherwise falls back on Of.
 */
#include "text/mark_bytes.h"

namespace listovane {

namespace {

unsigned MarkOf(char c) {
  switch (c) {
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
  for (const char c : text) marks |= MarkOf(c);
  return MarkBytes(marks);
}

unsigned MarkBytes::Scan(const char* text, int size) {
#if defined(__SSE2__)
  const auto load = [text](int at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
  };
  if (size <= 16) {
    return Chunks(Chunks::FirstBytes(load(0), static_cast<size_t>(size))).Marks().marks_;
  }
  Chunks chunks(load(0));
  int i = 16;
  // Stops with 1 to 16 bytes left, so the last load reads at most 15 past the end: size 32 skips
  // the loop and leaves 16, size 33 takes one round and leaves 1.
  for (; size - i > 16; i += 16) chunks.Take(load(i));
  chunks.Take(Chunks::FirstBytes(load(i), static_cast<size_t>(size - i)));
  return chunks.Marks().marks_;
#else
  return Of(std::string_view(text, static_cast<size_t>(size))).marks_;
#endif
}

}  // namespace listovane
