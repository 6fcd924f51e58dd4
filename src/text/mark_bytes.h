// Which of the bytes that open and close comments and literals a line holds, found in
// one pass of 16 bytes at a time. A stage that only acts on such a byte passes over a
// line without any, which is most lines, without searching it.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/bounded.h"

namespace listovane {

class MarkBytes {
 public:
  enum Mark : unsigned {
    kBraceOpen = 1u << 0,   // {
    kBraceClose = 1u << 1,  // }
    kParen = 1u << 2,       // (
    kStar = 1u << 3,        // *
    kQuote = 1u << 4,       // '
  };
  static constexpr unsigned kAllMarks = (1u << 5) - 1;

  MarkBytes() = default;
  // Of a padded line (see text/read_slack.h): a Bounded text, the printed line.
  template <typename Line>
  explicit MarkBytes(const Line& line) : marks_(Scan(line.padded_data(), line.length())) {}
  // The marks of the bytes of `text`, such as codes that stages insert.
  static MarkBytes Of(std::string_view text);
  // The marks among the Mark bits of `bits`, for a scan that told the bytes apart itself.
  static MarkBytes OfMarks(unsigned bits) { return MarkBytes(bits & kAllMarks); }

  bool Has(unsigned marks) const { return (marks_ & marks) != 0; }
  bool HasAll(unsigned marks) const { return (marks_ & marks) == marks; }
  MarkBytes operator|(MarkBytes other) const { return MarkBytes(marks_ | other.marks_); }
  friend bool operator==(MarkBytes left, MarkBytes right) { return left.marks_ == right.marks_; }

#if defined(__SSE2__)
  // Gathers the marks of a text that a scan loads 16 bytes at a time for a purpose of its
  // own too, such as the search for a line's end: it hands each chunk over as it goes.
  class Chunks {
   public:
    // Starts with the text's first chunk.
    explicit Chunks(__m128i chunk)
        : open_(Is(chunk, '{')),
          close_(Is(chunk, '}')),
          paren_(Is(chunk, '(')),
          star_(Is(chunk, '*')),
          quote_(Is(chunk, '\'')) {}
    // Takes the text's next chunk.
    void Take(__m128i chunk) {
      open_ = _mm_or_si128(open_, Is(chunk, '{'));
      close_ = _mm_or_si128(close_, Is(chunk, '}'));
      paren_ = _mm_or_si128(paren_, Is(chunk, '('));
      star_ = _mm_or_si128(star_, Is(chunk, '*'));
      quote_ = _mm_or_si128(quote_, Is(chunk, '\''));
    }
    // 0 for each byte of `chunk` that may be a mark: from ' to * (which holds ) too) and
    // from { to } (which holds | too), nonzero for every other byte. A scan that tells
    // the few such bytes apart itself finds the marks without five tests of each chunk.
    static __m128i ZeroWhereMayMark(__m128i chunk) {
      // Two unsigned range tests, each as a wrapping subtraction that brings the range's
      // first byte to 0 and a saturating one that brings the whole range to 0.
      const __m128i quote_to_star =
          _mm_subs_epu8(_mm_sub_epi8(chunk, _mm_set1_epi8('\'')), _mm_set1_epi8('*' - '\''));
      const __m128i braces =
          _mm_subs_epu8(_mm_sub_epi8(chunk, _mm_set1_epi8('{')), _mm_set1_epi8('}' - '{'));
      return _mm_min_epu8(quote_to_star, braces);
    }
    // The first `count` (0 to 16) bytes of `chunk`, for a chunk that the text ends in:
    // the bytes after them become 0, which is no mark.
    static __m128i FirstBytes(__m128i chunk, size_t count) {
      return _mm_and_si128(
          chunk, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstBytes + (kChunk - count))));
    }
    MarkBytes Marks() const {
      // A signed saturating pack of two bytes into one keeps it 0 when both were 0 and
      // makes it nonzero otherwise: four rounds of them bring each kind's 16 bytes down to
      // one byte, in the order of the kinds' bits.
      const __m128i zero = _mm_setzero_si128();
      const __m128i braces = _mm_packs_epi16(open_, close_);
      const __m128i paren_star = _mm_packs_epi16(paren_, star_);
      const __m128i quotes = _mm_packs_epi16(quote_, quote_);
      const __m128i fours = _mm_packs_epi16(braces, paren_star);
      const __m128i pairs = _mm_packs_epi16(fours, _mm_packs_epi16(quotes, quotes));
      const __m128i ones = _mm_packs_epi16(pairs, pairs);
      const auto absent = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(ones, zero)));
      return MarkBytes(~absent & kAllMarks);
    }

   private:
    static __m128i Is(__m128i chunk, char byte) {
      return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte));
    }

    static constexpr size_t kChunk = 16;
    // 16 bytes from kChunk - count on: `count` bytes FF, then 0.
    static constexpr char kFirstBytes[2 * kChunk] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1};
    __m128i open_;
    __m128i close_;
    __m128i paren_;
    __m128i star_;
    __m128i quote_;
  };
#endif

 private:
  explicit MarkBytes(unsigned marks) : marks_(marks) {}
  // `text` is padded (see text/read_slack.h).
  static unsigned Scan(const char* text, int size);
  unsigned marks_ = 0;
};

}  // namespace listovane
