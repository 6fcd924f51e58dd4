#include "run/output_line.h"

#include "styles/nesting.h"

namespace listovane {

void OutputLine(int16_t PrinterChoice, uint8_t& AnnotationMode, const SourceLine& CurrentLine,
                const SourceLine& PendingAnnotation, uint8_t LineLength,
                const PrinterCodes& codes, TextSink& out) {
  if (PrinterChoice > 0) {
    out.Write(CurrentLine.view());
    if (AnnotationMode == kAnnotationSameLine) {
      out.Write(codes[Code::IndexTab].view());
      out.Write(PendingAnnotation.view());
    } else if (AnnotationMode == kAnnotationOwnLine) {
      out.EndLine();
      out.Write(kAnnotationLineIndent);
      out.Write(codes[Code::IndexTab].view());
      out.Write(PendingAnnotation.view());
    }
    out.EndLine();
  } else if (PrinterChoice < 0) {
    out.Write(CurrentLine.view());
    if (AnnotationMode == kAnnotationSameLine) {
      // The field is measured from the line as read, so every inserted code character
      // moves the annotation one column to the right.
      out.WriteRight(PendingAnnotation.view(), kAnnotationColumn - LineLength);
    } else if (AnnotationMode == kAnnotationOwnLine) {
      out.EndLine();
      out.WriteRight(PendingAnnotation.view(), kAnnotationColumn);
    }
    out.EndLine();
  }
  AnnotationMode = kNoAnnotation;
}

}  // namespace listovane
