// Stage 8 of the listing pass. A name is found in StrippedLine (so that comments do not
// count) but marked where it first occurs in CurrentLine, which still holds the comments
// and the codes of earlier stages; the two need not be the same occurrence.
#include "index/annotations.h"

#include <algorithm>
#include <string_view>

#include "text/line_buffer.h"
#include "text/name_index.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

constexpr std::string_view kProcedureWord = "{Proc#";
constexpr std::string_view kFunctionWord = "{Func#";
constexpr std::string_view kAnnotationClose = "}";
constexpr int kNumberWidth = 2;
// The listing file has no tab stop: annotations end at this column instead.
constexpr int kAnnotationColumn = 76;

// `n` (0 to 99) right-aligned in a field of two characters.
Bounded<kNumberWidth> TwoDigits(int n) {
  Bounded<kNumberWidth> text;
  text.Append(n >= 10 ? static_cast<char>('0' + n / 10) : ' ');
  text.Append(static_cast<char>('0' + n % 10));
  return text;
}

void WriteAnnotation(int16_t PrinterChoice, int16_t number, const PrinterCodes& codes,
                     TextSink& out) {
  if (PrinterChoice == 0) return;
  const std::string_view word = number > 0 ? kProcedureWord : kFunctionWord;
  const auto digits = TwoDigits(number > 0 ? number : -number);
  LineBuffer line;
  if (PrinterChoice > 0) {
    line.Append(codes[Code::IndexTab].view());
    line.Append(codes[Code::SmallPrintOn].view());
    line.Append(word);
    line.Append(digits.view());
    line.Append(kAnnotationClose);
  } else {
    SourceLine text = codes[Code::SmallPrintOn].view();
    text.Append(word);
    text.Append(digits.view());
    text.Append(kAnnotationClose);
    // The bytes of SmallPrintOn count toward the field like any other character.
    line.AppendRight(text.view(), kAnnotationColumn);
  }
  line.Append(codes[Code::NormalPrint].view());
  line.EndLine();
  line.WriteTo(out);
}

}  // namespace

void AnnotateRoutines(uint8_t NextRoutine, int16_t PrinterChoice,
                      const RoutineNumberTable& RoutineNumbers, const NameTable& RoutineTable,
                      SourceLine& CurrentLine, const SourceLine& StrippedLine,
                      const PrinterCodes& codes, TextSink& out) {
  AnnotateRoutines(NextRoutine, PrinterChoice, RoutineNumbers, RoutineTable,
                   NameIndex(RoutineTable), CurrentLine, StrippedLine, codes, out);
}

void AnnotateRoutines(uint8_t NextRoutine, int16_t PrinterChoice,
                      const RoutineNumberTable& RoutineNumbers, const NameTable& RoutineTable,
                      const NameIndex& index, SourceLine& CurrentLine,
                      const SourceLine& StrippedLine, const PrinterCodes& codes, TextSink& out) {
  const CodeText& mark_on = codes[Code::DeclMarkOn];
  const CodeText& mark_off = codes[Code::DeclMarkOff];
  const int entries = std::min(static_cast<int>(NextRoutine) - 1, kTableSlots);
  if (entries <= 0) return;
  // Entries in table order; a name whose first bytes the line lacks (an empty name too)
  // is not in it.
  NameIndex::Slots candidates =
      index.Candidates(StrippedLine.view()) & ((NameIndex::Slots{2} << (entries - 1)) - 1);
  for (; candidates != 0; candidates &= candidates - 1) {
    const int k = __builtin_ctz(candidates) + 1;
    const Name60& name = RoutineTable[static_cast<size_t>(k - 1)];
    // Only the leftmost occurrence is judged; a whole one further right is not sought.
    const int p = StrippedLine.Find(name);
    if (p == 0) continue;
    if (!IsWholeWord(p, name.length(), StrippedLine, LeadDelimiters, TrailDelimiters)) continue;

    // Looked up before the annotation is written, in the line as earlier entries left it.
    const int q = CurrentLine.Find(name);
    WriteAnnotation(PrinterChoice, RoutineNumbers[static_cast<size_t>(k - 1)], codes, out);
    // The marks go in whatever the channel. A name that CurrentLine no longer holds as
    // written (a code inserted inside it) gets its annotation but no marks.
    if (q > 0) {
      CurrentLine.Insert(mark_on.view(), q);
      CurrentLine.Insert(mark_off.view(), q + mark_on.length() + name.length());
    }
  }
}

}  // namespace listovane
