// Index annotations. A name is found in the comment-free line (so that comments do not
// count) but marked where it first occurs in the printed line, which still holds the comments
// and the codes of earlier stages; the two need not be the same occurrence.
#include "index/annotations.h"

#include <algorithm>
#include <string_view>

#include "platform/line_buffer.h"
#include "printer/annotation_layout.h"
#include "text/name_index.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

constexpr std::string_view kProcedureWord = "{Proc#";
constexpr std::string_view kFunctionWord = "{Func#";
constexpr int kNumberWidth = 2;

// `n` (0 to 99) right-aligned in a field of two characters.
Bounded<kNumberWidth> TwoDigits(int n) {
  Bounded<kNumberWidth> text;
  text.Append(n >= 10 ? static_cast<char>('0' + n / 10) : ' ');
  text.Append(static_cast<char>('0' + n % 10));
  return text;
}

void WriteAnnotation(OutputChannel channel, int16_t number, const PrinterCodes& codes,
                     TextSink& out) {
  const std::string_view word = number > 0 ? kProcedureWord : kFunctionWord;
  const auto digits = TwoDigits(number > 0 ? number : -number);
  LineBuffer line;
  if (channel == OutputChannel::kPrinter) {
    line.Append(codes[Code::kIndexTab].view());
    line.Append(codes[Code::kSmallPrintOn].view());
    line.Append(word);
    line.Append(digits.view());
    line.Append(kAnnotationClose);
  } else {
    SourceLine text = codes[Code::kSmallPrintOn].view();
    text.Append(word);
    text.Append(digits.view());
    text.Append(kAnnotationClose);
    // The bytes of SmallPrintOn count toward the field like any other character.
    line.AppendRight(text.view(), kAnnotationColumn);
  }
  line.Append(codes[Code::kNormalPrint].view());
  line.EndLine();
  line.WriteTo(out);
}

// Entry `k` (counted from 1): the annotation and the marks when its name stands as a
// whole word where it first occurs in stripped_line.
void AnnotateEntry(int k, OutputChannel channel, const RoutineNumberTable& routine_numbers,
                   const NameTable& routine_table, PrintedLine& current_line,
                   const SourceLine& stripped_line, const PrinterCodes& codes, TextSink& out) {
  const Name60& name = routine_table[static_cast<size_t>(k - 1)];
  // Only the leftmost occurrence is judged; a whole one further right is not sought.
  const int p = stripped_line.Find(name);
  if (p == 0) return;
  if (!IsWholeWord(p, name.length(), stripped_line, kLeadDelimiters, kTrailDelimiters)) return;

  // Looked up before the annotation is written, in the line as earlier entries left it.
  const int q = current_line.Find(name);
  WriteAnnotation(channel, routine_numbers[static_cast<size_t>(k - 1)], codes, out);
  // The marks go in whatever the channel. A name that current_line no longer holds as
  // written (a code inserted inside it) gets its annotation but no marks.
  if (q > 0) {
    const CodeText& mark_on = codes[Code::kDeclMarkOn];
    current_line.Insert(mark_on.view(), q);
    current_line.Insert(codes[Code::kDeclMarkOff].view(), q + mark_on.length() + name.length());
  }
}

}  // namespace

void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                      const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                      PrintedLine& current_line, const SourceLine& stripped_line,
                      const PrinterCodes& codes, TextSink& out) {
  const int entries = std::min(static_cast<int>(next_routine) - 1, kTableSlots);
  for (int k = 1; k <= entries; ++k) {
    AnnotateEntry(k, channel, routine_numbers, routine_table, current_line, stripped_line, codes,
                  out);
  }
}

void AnnotateCandidates(NameIndex::Slots candidates, OutputChannel channel,
                        const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                        PrintedLine& current_line, const SourceLine& stripped_line,
                        const PrinterCodes& codes, TextSink& out) {
  for (; candidates != 0; candidates &= candidates - 1) {
    AnnotateEntry(__builtin_ctz(candidates) + 1, channel, routine_numbers, routine_table,
                  current_line, stripped_line, codes, out);
  }
}

}  // namespace listovane
