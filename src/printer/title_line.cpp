// The program's (or unit's) title line, printed in a title style ahead of the line
// that holds the header keyword.
#include "printer/heading.h"

namespace listovane {

namespace {

// A title whose first ";" lies beyond this position is printed in one line between
// the declaration marks instead of in wide print.
constexpr int kShortTitleEnd = 44;

}  // namespace

void PrintTitleLine(std::string_view ProgramKeyword, const SourceLine& StrippedLine,
                    uint8_t& TitleDone, SourceLine& CurrentLine, const PrinterCodes& codes,
                    TextSink& out) {
  // The keyword is found in the comment-free line, but its position is used in
  // CurrentLine; the two agree unless a comment stands before it.
  const int k = StrippedLine.Find(ProgramKeyword);
  if (k == 0) return;
  const int c = CurrentLine.Find(";");

  if (c <= kShortTitleEnd) {
    out.WriteLine(ProgramKeyword);
    const int from = k + static_cast<int>(ProgramKeyword.size());
    out.Write(codes[Code::WideOn]);
    out.Write(codes[Code::TitleOn]);
    out.Write(CurrentLine.Sub(from, c - from + 1));
    out.Write(codes[Code::TitleOff]);
    out.EndLine();
  } else {
    out.Write(codes[Code::DeclMarkOn]);
    out.Write(CurrentLine.Sub(1, c));
    out.Write(codes[Code::DeclMarkOff]);
    out.EndLine();
  }

  // What follows the ";" is printed as the line's own output.
  CurrentLine.Delete(1, c);
  TitleDone = 1;
}

}  // namespace listovane
