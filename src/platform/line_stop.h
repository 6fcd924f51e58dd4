// The search for a line's end in the reader's buffer, which also tells the marks and the
// odd bytes (tabs, bytes above 7F) of the line on the way: inline, as the reader's
// common path runs it once a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/control_bytes.h"
#include "text/mark_bytes.h"

namespace listovane {
namespace line_stop_detail {

// What a byte that the search for a line's end looks at is: the marks it stands for, a
// tab or byte above 7F, which the decoding must see, or a byte that stops a line, a line
// end or a Ctrl-Z.
inline constexpr unsigned kOddByte = 1u << 5;
inline constexpr unsigned kStopByte = 1u << 6;  // above every other class: one compare
inline constexpr unsigned kCtrlZStop = kStopByte | kOddByte;
static_assert((MarkBytes::kAllMarks & (kStopByte | kOddByte)) == 0);
inline constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (size_t c = 0x80; c < classes.size(); ++c) classes[c] = kOddByte;
  classes['\t'] = kOddByte;
  classes['\n'] = classes['\r'] = kStopByte;
  classes[kCtrlZ] = kCtrlZStop;
  classes['{'] = MarkBytes::kBraceOpen;
  classes['}'] = MarkBytes::kBraceClose;
  classes['('] = MarkBytes::kParen;
  classes['*'] = MarkBytes::kStar;
  classes['\''] = MarkBytes::kQuote;
  return classes;
}();

}  // namespace line_stop_detail

// Where a line's bytes stop, and what they hold before that.
struct LineStop {
  size_t at = 0;      // the offset of the first LF, CR or Ctrl-Z, or the count of bytes
  unsigned seen = 0;  // the classes of the bytes before it (with marks, or kOddByte alone)
  unsigned stop = 0;  // the class of the byte at `at`, 0 when there is none

  // A tab or a byte above 7F comes before the stop.
  bool odd() const { return (seen & line_stop_detail::kOddByte) != 0; }
  MarkBytes marks() const { return MarkBytes::OfMarks(seen); }
  bool ctrl_z() const { return stop == line_stop_detail::kCtrlZStop; }
};

// Finds the first LF, CR or Ctrl-Z among the `count` bytes at `bytes`, and whether a tab or
// a byte above 7F comes before it; with kFindMarks also the marks of the bytes before it.
// The bytes are padded (see text/read_slack.h), and the byte at `count` must be a LF (the
// reader puts one after the buffered bytes): the search then needs no test of where the
// buffered bytes end.
template <bool kFindMarks>
inline LineStop FindLineStop(const char* bytes, size_t count) {
  using line_stop_detail::kByteClasses;
  using line_stop_detail::kStopByte;
  const auto* const text = reinterpret_cast<const unsigned char*>(bytes);
  unsigned seen = 0;
#if defined(__SSE2__)
  // Line ends, Ctrl-Z and tabs are control bytes, below 20, and as signed bytes, those
  // above 7F are below 20 too: one comparison of 16 bytes at a time finds every byte that
  // needs a look. Most chunks hold none, and the chunk of the line end often that alone.
  const auto load = [bytes](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
  };
  static_cast<void>(count);
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i last_control = _mm_set1_epi8(' ' - 1);
  const __m128i zero = _mm_setzero_si128();
  for (size_t i = 0;; i += 16) {
    const __m128i chunk = load(i);
    // 64 bits wide, so that the bit's offset needs no widening.
    uint64_t look;
    if constexpr (kFindMarks) {
      // A chunk needs a look when it holds a control byte or a byte that may be a mark:
      // where the smaller of its two tests is 0 (FF where it is no control byte, 0 where
      // it may be a mark). Each such byte is told apart by its class, and the classes of
      // those before the stop are gathered as they come.
      const __m128i no_control = _mm_cmpgt_epi8(chunk, last_control);
      look = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
          _mm_min_epu8(no_control, MarkBytes::Chunks::ZeroWhereMayMark(chunk)), zero)));
    } else {
      look = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(blank, chunk)));
    }
    if (look == 0) [[likely]]
      continue;
    const unsigned char* const at = text + i;
    do {
      const auto offset = static_cast<size_t>(__builtin_ctzll(look));
      const unsigned kind = kByteClasses[at[offset]];
      if (kind >= kStopByte) return {i + offset, seen, kind};
      seen |= kind;
      look &= look - 1;
    } while (look != 0);
  }
#else
  for (size_t at = 0; at < count; ++at) {
    const unsigned kind = kByteClasses[text[at]];
    if (kind >= kStopByte) return {at, seen, kind};
    seen |= kFindMarks ? kind : kind & line_stop_detail::kOddByte;
  }
  return {count, seen, 0};
#endif
}

}  // namespace listovane
