#include "text/mark_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  __m128i open = _mm_setzero_si128(), close = open, paren = open, star = open;
  const __m128i iota = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int i = 0; i < size; i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    // Bytes past the end become 0, which is no mark.
    if (size - i < 16)
      chunk =
          _mm_and_si128(chunk, _mm_cmplt_epi8(iota, _mm_set1_epi8(static_cast<char>(size - i))));
    open = _mm_or_si128(open, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('{')));
    close = _mm_or_si128(close, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('}')));
    paren = _mm_or_si128(paren, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('(')));
    star = _mm_or_si128(star, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('*')));
  }
  return (_mm_movemask_epi8(open) != 0 ? kBraceOpen : 0u) |
         (_mm_movemask_epi8(close) != 0 ? kBraceClose : 0u) |
         (_mm_movemask_epi8(paren) != 0 ? kParen : 0u) |
         (_mm_movemask_epi8(star) != 0 ? kStar : 0u);
#else
  return Of(std::string_view(text, static_cast<size_t>(size))).marks_;
#endif
}

}  // namespace listovane
