// The program's (or unit's) title line, printed in a title style ahead of the first line
// whose comment-free text holds the header keyword, once in a listing.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/first_last_search.h"
#include "text/printed_line.h"

namespace listovane {

// The title stage of the listing pass; it owns whether the title is printed yet.
class TitleLine {
 public:
  // `program_keyword` ("PROGRAM" or "UNIT") must outlive the stage. When nothing is
  // printed (`printing` false) the title is never looked for and every line stays whole.
  TitleLine(std::string_view program_keyword, bool printing);

  // Until the title is printed: when stripped_line holds the keyword, writes the title
  // in its style to `out` and deletes the printed part from current_line.
  void Print(const SourceLine& stripped_line, PrintedLine& current_line, const PrinterCodes& codes,
             TextSink& out) {
    if (!done_ && MayHold(stripped_line)) {
      done_ = PrintIfHeld(stripped_line, current_line, codes, out);
    }
  }

  bool done() const { return done_; }

 private:
  // Whether `line` may hold the keyword: some place where it could start holds its first
  // byte and, as far on as the keyword is long, its last. Where it says no, the keyword
  // is not there; where it says yes, the search that gives the position follows (it may
  // say yes for a place that the line's end cuts). Until the title is found this runs on
  // every line and most lines hold no such pair, so it is kept lean: 16 places at a time
  // against the two bytes spread once for the pass.
  bool MayHold(const SourceLine& line) const {
    const auto size = static_cast<size_t>(line.length());
    if (size < span_) return false;
    const char* const text = line.padded_data();
    const size_t last_start = size - span_;
#if defined(__SSE2__)
    // The loads end at most 15 bytes past the line's end: in its padding.
    for (size_t i = 0; i <= last_start; i += 16) {
      const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      const __m128i lasts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + span_ - 1));
      if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(firsts, first_bytes_),
                                          _mm_cmpeq_epi8(lasts, last_bytes_))) != 0) {
        return true;
      }
    }
    return false;
#else
    return ForEachFirstLastStart(text, 0, last_start, ends_, [](size_t /*at*/) { return true; });
#endif
  }

  // Print for a line that may hold the keyword; true when it printed the title.
  bool PrintIfHeld(const SourceLine& stripped_line, PrintedLine& current_line,
                   const PrinterCodes& codes, TextSink& out) const;

  std::string_view program_keyword_;
  // The keyword's length, or more than any line for an empty keyword, which is never found.
  size_t span_;
#if defined(__SSE2__)
  __m128i first_bytes_;  // the keyword's first byte in every lane
  __m128i last_bytes_;   // and its last
#else
  EndBytes ends_;
#endif
  bool done_;
};

}  // namespace listovane
