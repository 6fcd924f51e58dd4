// Stage 7: counts the begin/end nesting of a line and prepares its annotation
// "{begin= n}" or "{end  = n}" for the output step.
#pragma once

#include <cstdint>

#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane {

constexpr int kAnnotationLimit = 67;

void TrackNesting(const CharSet& LeadSet, const CharSet& TrailSet, uint8_t& LocalState,
                  uint8_t& AnnotationMode, uint8_t& LocalVarCount, int16_t& RoutinesAhead,
                  int16_t& NestDepth, const SourceLine& CurrentLine,
                  const SourceLine& StrippedLine, SourceLine& PendingAnnotation,
                  const PrinterCodes& codes);

// True when the annotation has room on the printed line.
bool AnnotationFits(int Limit, const SourceLine& PrintedLine, const SourceLine& BareLine);

}  // namespace listovane
