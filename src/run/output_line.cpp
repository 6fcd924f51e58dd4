#include "run/output_line.h"

namespace listovane {

void OutputLaidOutLine(OutputChannel channel, const PrintedLine& current_line,
                       const LineAnnotation& annotation, uint8_t line_length,
                       const PrinterCodes& codes, TextSink& out) {
  // A line longer than the buffer takes goes out first, the rest after it.
  const bool long_line = static_cast<size_t>(current_line.length()) > LineBuffer::kLongestLine;
  if (long_line) out.Append(current_line.view());
  LineBuffer line(out);
  if (!long_line) line.Append(current_line);
  if (channel == OutputChannel::kPrinter) {
    if (annotation.mode == AnnotationMode::kSameLine) {
      line.Append(codes[Code::kIndexTab]);
      line.Append(annotation.text);
    } else if (annotation.mode == AnnotationMode::kOwnLine) {
      line.EndLine();
      line.Append(kAnnotationLineIndent);
      line.Append(codes[Code::kIndexTab]);
      line.Append(annotation.text);
    }
  } else if (annotation.mode == AnnotationMode::kSameLine) {
    // The field is measured from the line as read, so every inserted code character
    // moves the annotation one column to the right.
    line.AppendRight(annotation.text, kAnnotationColumn - line_length);
  } else if (annotation.mode == AnnotationMode::kOwnLine) {
    line.EndLine();
    line.AppendRight(annotation.text, kAnnotationColumn);
  }
  line.EndLine();
  line.WriteTo(out);
}

}  // namespace listovane
