#include "run/output_line.h"

#include "text/line_buffer.h"
#include "styles/nesting.h"

namespace listovane {

void OutputLine(int16_t PrinterChoice, uint8_t& AnnotationMode, const SourceLine& CurrentLine,
                const SourceLine& PendingAnnotation, uint8_t LineLength,
                const PrinterCodes& codes, TextSink& out) {
  if (PrinterChoice != 0) {
    LineBuffer line;
    line.Append(CurrentLine.view());
    if (PrinterChoice > 0) {
      if (AnnotationMode == kAnnotationSameLine) {
        line.Append(codes[Code::IndexTab].view());
        line.Append(PendingAnnotation.view());
      } else if (AnnotationMode == kAnnotationOwnLine) {
        line.EndLine();
        line.Append(kAnnotationLineIndent);
        line.Append(codes[Code::IndexTab].view());
        line.Append(PendingAnnotation.view());
      }
    } else if (AnnotationMode == kAnnotationSameLine) {
      // The field is measured from the line as read, so every inserted code character
      // moves the annotation one column to the right.
      line.AppendRight(PendingAnnotation.view(), kAnnotationColumn - LineLength);
    } else if (AnnotationMode == kAnnotationOwnLine) {
      line.EndLine();
      line.AppendRight(PendingAnnotation.view(), kAnnotationColumn);
    }
    line.EndLine();
    line.WriteTo(out);
  }
  AnnotationMode = kNoAnnotation;
}

}  // namespace listovane
