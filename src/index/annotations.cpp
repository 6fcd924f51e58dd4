// Index annotations. A name is found in the comment-free line (so that comments do not
// count) but marked where it first occurs in the printed line, which still holds the comments
// and the codes of earlier stages; the two need not be the same occurrence.
#include <string_view>

#include "index/routine_index.h"
#include "platform/line_buffer.h"
#include "printer/annotation_layout.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

constexpr std::string_view kProcedureWord = "{Proc#";
constexpr std::string_view kFunctionWord = "{Func#";
constexpr int kNumberWidth = 2;

// `value` (0 to 99) right-aligned in a field of two characters.
Bounded<kNumberWidth> TwoDigits(int value) {
  Bounded<kNumberWidth> text;
  text.Append(value >= 10 ? static_cast<char>('0' + value / 10) : ' ');
  text.Append(static_cast<char>('0' + value % 10));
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

}  // namespace

void RoutineIndex::AnnotateEntry(int entry, const SourceLine& stripped_line,
                                 PrintedLine& current_line, OutputChannel channel,
                                 const PrinterCodes& codes, TextSink& out) const {
  const Name60& name = this->name(entry);
  // Only the leftmost occurrence is judged; a whole one further right is not sought.
  const int found = stripped_line.Find(name);
  if (found == 0) return;
  if (!IsWholeWord(found, name.length(), stripped_line, kLeadDelimiters, kTrailDelimiters)) return;

  // Looked up before the annotation is written, in the line as earlier entries left it.
  const int mark_at = current_line.Find(name);
  WriteAnnotation(channel, number(entry), codes, out);
  // The marks go in whatever the channel. A name that current_line no longer holds as
  // written (a code inserted inside it) gets its annotation but no marks.
  if (mark_at > 0) {
    const CodeText& mark_on = codes[Code::kDeclMarkOn];
    current_line.Insert(mark_on.view(), mark_at);
    current_line.Insert(codes[Code::kDeclMarkOff].view(),
                        mark_at + mark_on.length() + name.length());
  }
}

void RoutineIndex::AnnotateCandidates(NameIndex::Slots candidates, const SourceLine& stripped_line,
                                      PrintedLine& current_line, OutputChannel channel,
                                      const PrinterCodes& codes, TextSink& out) const {
  for (; candidates != 0; candidates &= candidates - 1) {
    AnnotateEntry(__builtin_ctz(candidates) + 1, stripped_line, current_line, channel, codes, out);
  }
}

}  // namespace listovane
