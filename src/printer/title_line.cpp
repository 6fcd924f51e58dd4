// The program's (or unit's) title line, printed in a title style ahead of the line
// that holds the header keyword.
#include <cstdint>

#include "printer/heading.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

namespace {

// A title whose first ";" lies beyond this position is printed in one line between
// the declaration marks instead of in wide print.
constexpr int kShortTitleEnd = 44;

// Whether `line` may hold `keyword`: some place where the keyword could start holds its
// first byte and, as far on as the keyword is long, its last. Where it says no, the
// keyword is not there; where it says yes, the search that gives the position follows.
// Until the title is found this runs on every line and most lines hold no such pair of
// bytes of an upper-case keyword, so it is kept lean: 16 places at a time, nothing else.
bool MayHold(std::string_view keyword, const SourceLine& line) {
  const size_t n = keyword.size();
  const auto size = static_cast<size_t>(line.length());
  if (n == 0 || n > size) return false;
#if defined(__SSE2__)
  const size_t last = size - n;  // the last place the keyword can start
  const char* const text = line.padded_data();
  // A byte in every lane by one multiply and one shuffle.
  const auto spread = [](char c) {
    return _mm_set1_epi32(static_cast<int>(static_cast<uint8_t>(c) * 0x01010101u));
  };
  const __m128i head = spread(keyword[0]);
  const __m128i tail = spread(keyword[n - 1]);
  // A line's storage may be read 15 bytes past its end: the loads of the last places
  // reach at most that far.
  for (size_t i = 0;; i += 16) {
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + n - 1));
    const auto places = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, head), _mm_cmpeq_epi8(tails, tail))));
    // The last 16: only the places up to `last` count.
    if (last - i < 16) return (places & ((2u << (last - i)) - 1)) != 0;
    if (places != 0) return true;
  }
#else
  return line.Find(keyword) != 0;
#endif
}

// PrintTitleLine for a line that may hold the keyword. Not inlined, so that the test
// run on every other line saves no registers.
[[gnu::noinline]] void PrintTitleIfHeld(std::string_view program_keyword,
                                        const SourceLine& stripped_line, bool& title_done,
                                        PrintedLine& current_line, const PrinterCodes& codes,
                                        TextSink& out) {
  // The keyword is found in the comment-free line, but its position is used in
  // current_line; the two agree unless a comment stands before it.
  const int k = stripped_line.Find(program_keyword);
  if (k == 0) return;
  const int c = current_line.Find(";");

  if (c <= kShortTitleEnd) {
    out.WriteLine(program_keyword);
    const int from = k + static_cast<int>(program_keyword.size());
    out.Write(codes[Code::WideOn]);
    out.Write(codes[Code::TitleOn]);
    out.Write(current_line.Sub(from, c - from + 1));
    out.Write(codes[Code::TitleOff]);
    out.EndLine();
  } else {
    out.Write(codes[Code::DeclMarkOn]);
    out.Write(current_line.Sub(1, c));
    out.Write(codes[Code::DeclMarkOff]);
    out.EndLine();
  }

  // What follows the ";" is printed as the line's own output.
  current_line.Delete(1, c);
  title_done = true;
}

}  // namespace

void PrintTitleLine(std::string_view program_keyword, const SourceLine& stripped_line,
                    bool& title_done, PrintedLine& current_line, const PrinterCodes& codes,
                    TextSink& out) {
  if (MayHold(program_keyword, stripped_line)) {
    PrintTitleIfHeld(program_keyword, stripped_line, title_done, current_line, codes, out);
  }
}

}  // namespace listovane
