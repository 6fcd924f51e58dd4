// The program's (or unit's) title line, printed in a title style ahead of the line
// that holds the header keyword.
#include "printer/heading.h"

namespace listovane {

namespace {

// A title whose first ";" lies beyond this position is printed in one line between
// the declaration marks instead of in wide print.
constexpr int kShortTitleEnd = 44;

}  // namespace

void PrintTitleLine(std::string_view program_keyword, const SourceLine& stripped_line,
                    bool& title_done, SourceLine& current_line, const PrinterCodes& codes,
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

}  // namespace listovane
