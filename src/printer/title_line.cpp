// The program's (or unit's) title line, printed in a title style ahead of the line
// that holds the header keyword.
#include "printer/title_line.h"

namespace listovane {

namespace {

// A title whose first ";" lies beyond this position is printed in one line between
// the declaration marks instead of in wide print.
constexpr int kShortTitleEnd = 44;

// The title for a line that may hold the keyword; true when it printed it.
bool PrintTitleIfHeld(std::string_view program_keyword, const SourceLine& stripped_line,
                      PrintedLine& current_line, const PrinterCodes& codes, TextSink& out) {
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

TitleLine::TitleLine(std::string_view program_keyword, bool printing)
    : program_keyword_(program_keyword),
      span_(program_keyword.empty() ? SourceLine::kCapacity + 1 : program_keyword.size()),
#if defined(__SSE2__)
      first_bytes_(_mm_set1_epi8(program_keyword.empty() ? '\0' : program_keyword.front())),
      last_bytes_(_mm_set1_epi8(program_keyword.empty() ? '\0' : program_keyword.back())),
#else
      ends_(program_keyword.empty() ? EndBytes{} : EndBytes::Of(program_keyword)),
#endif
      done_(!printing) {
}

bool TitleLine::PrintIfHeld(const SourceLine& stripped_line, PrintedLine& current_line,
                            const PrinterCodes& codes, TextSink& out) const {
  return PrintTitleIfHeld(program_keyword_, stripped_line, current_line, codes, out);
}

}  // namespace listovane
