// The search for a line's end in the reader's buffer, which also tells the marks and the
// odd bytes (tabs, bytes above 7F) of the line on the way: inline, as the reader's
// common path runs it once a line.
#pragma once

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/control_bytes.h"
#include "text/mark_bytes.h"

namespace listovane {
namespace line_stop_detail {

// What a byte that the search for a line's end looks at is: the marks it stands for, a
// byte that stops a line, or a tab or byte above 7F, which the decoding must see.
inline constexpr unsigned kStopByte = 1u << 5;
inline constexpr unsigned kOddByte = 1u << 6;
static_assert((MarkBytes::kAllMarks & (kStopByte | kOddByte)) == 0);
inline constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (size_t c = 0x80; c < classes.size(); ++c) classes[c] = kOddByte;
  classes['\t'] = kOddByte;
  classes['\n'] = classes['\r'] = classes[kCtrlZ] = kStopByte;
  classes['{'] = MarkBytes::kBraceOpen;
  classes['}'] = MarkBytes::kBraceClose;
  classes['('] = MarkBytes::kParen;
  classes['*'] = MarkBytes::kStar;
  classes['\''] = MarkBytes::kQuote;
  return classes;
}();

}  // namespace line_stop_detail

// The offset of the first LF, CR or Ctrl-Z among the `count` bytes at `bytes`, or `count`
// when none of them is there; `odd` is set when a tab or a byte above 7F comes before it.
// With kFindMarks, `marks` gets the marks of the bytes before the stop (when there is
// none, it is left as it is). The bytes are padded (see text/read_slack.h), and the byte
// at `count` must be a LF (the reader puts one after the buffered bytes): the
// search then needs no test of where the buffered bytes end.
template <bool kFindMarks>
inline size_t FindLineStop(const char* bytes, size_t count, bool& odd, MarkBytes& marks) {
#if defined(__SSE2__)
  // Line ends, Ctrl-Z and tabs are control bytes, below 20, and as signed bytes, those
  // above 7F are below 20 too: one comparison of 16 bytes at a time finds every byte that
  // needs a look. Most chunks hold none, and the chunk of the line end often that alone.
  const __m128i blank = _mm_set1_epi8(' ');
  const auto load = [bytes](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
  };
  if constexpr (kFindMarks) {
    // A chunk needs a look when it holds a control byte or a byte that may be a mark;
    // each such byte is told apart by its class, and the marks and odd bytes before the
    // stop are gathered as they come.
    // A byte needs a look where the smaller of its two tests is 0: FF where it is no
    // control byte, and 0 where it may be a mark.
    const __m128i last_control = _mm_set1_epi8(' ' - 1);
    const __m128i zero = _mm_setzero_si128();
    unsigned seen = 0;
    for (size_t i = 0;; i += 16) {
      const __m128i chunk = load(i);
      const __m128i no_control = _mm_cmpgt_epi8(chunk, last_control);
      auto look = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
          _mm_min_epu8(no_control, MarkBytes::Chunks::ZeroWhereMayMark(chunk)), zero)));
      for (; look != 0; look &= look - 1) {
        const size_t at = i + static_cast<size_t>(__builtin_ctz(look));
        const unsigned kind = line_stop_detail::kByteClasses[static_cast<unsigned char>(bytes[at])];
        if ((kind & line_stop_detail::kStopByte) != 0) {
          odd = odd || (seen & line_stop_detail::kOddByte) != 0;
          marks = MarkBytes::OfMarks(seen);
          return at;
        }
        seen |= kind;
      }
    }
  } else {
    for (size_t i = 0;; i += 16) {
      auto flagged = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(load(i), blank)));
      for (; flagged != 0; flagged &= flagged - 1) {
        const size_t at = i + static_cast<size_t>(__builtin_ctz(flagged));
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\n' || byte == '\r' || byte == kCtrlZ) return at;
        odd = odd || byte == '\t' || byte >= 0x80;
      }
    }
  }
#else
  for (size_t at = 0; at < count; ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte == '\n' || byte == '\r' || byte == kCtrlZ) {
      if constexpr (kFindMarks) marks = MarkBytes::Of(std::string_view(bytes, at));
      return at;
    }
    odd = odd || byte == '\t' || byte >= 0x80;
  }
#endif
  return count;
}

}  // namespace listovane
