// The program's (or unit's) title line, printed in a title style ahead of the line
// that holds the header keyword.
#include "printer/title_line.h"

#include <cstdint>

#include "text/first_last_search.h"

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
  const size_t length = keyword.size();
  const auto size = static_cast<size_t>(line.length());
  if (length == 0 || length > size) return false;
  return ForEachFirstLastStart(line.padded_data(), 0, size - length, EndBytes::Of(keyword),
                               [](size_t /*at*/) { return true; });
}

// The title for a line that may hold the keyword; true when it printed it. Not inlined,
// so that the test run on every other line saves no registers.
[[gnu::noinline]] bool PrintTitleIfHeld(std::string_view program_keyword,
                                        const SourceLine& stripped_line, PrintedLine& current_line,
                                        const PrinterCodes& codes, TextSink& out) {
  // The keyword is found in the comment-free line, but its position is used in
  // current_line; the two agree unless a comment stands before it.
  const int keyword_at = stripped_line.Find(program_keyword);
  if (keyword_at == 0) return false;
  const int semicolon = current_line.Find(";");

  if (semicolon <= kShortTitleEnd) {
    out.WriteLine(program_keyword);
    const int from = keyword_at + static_cast<int>(program_keyword.size());
    out.Write(codes[Code::kWideOn]);
    out.Write(codes[Code::kTitleOn]);
    out.Write(current_line.Sub(from, semicolon - from + 1));
    out.Write(codes[Code::kTitleOff]);
    out.EndLine();
  } else {
    out.Write(codes[Code::kDeclMarkOn]);
    out.Write(current_line.Sub(1, semicolon));
    out.Write(codes[Code::kDeclMarkOff]);
    out.EndLine();
  }

  // What follows the ";" is printed as the line's own output.
  current_line.Delete(1, semicolon);
  return true;
}

}  // namespace

bool TitleLine::PrintIfHeld(const SourceLine& stripped_line, PrintedLine& current_line,
                            const PrinterCodes& codes, TextSink& out) const {
  return MayHold(program_keyword_, stripped_line) &&
         PrintTitleIfHeld(program_keyword_, stripped_line, current_line, codes, out);
}

}  // namespace listovane
