// The output of one listing line with its nesting annotation: after the line with the
// printer's tab, on a line of its own, or right-aligned to column 76 in the listing file.
#pragma once

#include <cstdint>

#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"

namespace listovane {

constexpr int kAnnotationColumn = 76;
constexpr std::string_view kAnnotationLineIndent = "  ";  // opens a printer annotation line

// Writes CurrentLine and the pending annotation to `out` by the sign of PrinterChoice
// (nothing for 0), then resets AnnotationMode. LineLength is the line's length as read.
void OutputLine(int16_t PrinterChoice, uint8_t& AnnotationMode, const SourceLine& CurrentLine,
                const SourceLine& PendingAnnotation, uint8_t LineLength,
                const PrinterCodes& codes, TextSink& out);

}  // namespace listovane
