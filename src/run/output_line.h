// The output of one listing line with its nesting annotation: after the line with the
// printer's tab, on a line of its own, or right-aligned to column 76 in the listing file.
#pragma once

#include <cstdint>

#include "platform/line_buffer.h"
#include "platform/sink.h"
#include "printer/annotation_layout.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

// OutputLine for a line of any annotation, laid out piece by piece.
void OutputLaidOutLine(OutputChannel channel, const PrintedLine& current_line,
                       const LineAnnotation& annotation, uint8_t line_length,
                       const PrinterCodes& codes, TextSink& out);

// Writes `current_line` and its annotation to `out`, laid out for `channel`.
// `line_length` is the line's length as read, before codes were inserted.
//
// Inline for the most common line, one without an annotation: on either channel it is
// the line and its line end, copied straight into the channel's buffer where that has
// room.
inline void OutputLine(OutputChannel channel, const PrintedLine& current_line,
                       const LineAnnotation& annotation, uint8_t line_length,
                       const PrinterCodes& codes, TextSink& out) {
  if (annotation.mode == AnnotationMode::kNone && LineBuffer::WriteLine(current_line, out)) return;
  OutputLaidOutLine(channel, current_line, annotation, line_length, codes, out);
}

}  // namespace listovane
