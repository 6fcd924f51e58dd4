// Stage 7: counts the begin/end nesting of a line and prepares its annotation
// "{begin= n}" or "{end  = n}" for the output step.
#pragma once

#include <cstdint>

#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/whole_word.h"

namespace listovane {

constexpr int kAnnotationLimit = 67;

// AnnotationMode values: where the output step prints PendingAnnotation.
constexpr uint8_t kNoAnnotation = 0;
constexpr uint8_t kAnnotationSameLine = 1;  // after the line
constexpr uint8_t kAnnotationOwnLine = 2;   // on a line of its own after it

void TrackNesting(const CharSet& LeadSet, const CharSet& TrailSet, uint8_t& LocalState,
                  uint8_t& AnnotationMode, uint8_t& LocalVarCount, int16_t& RoutinesAhead,
                  int16_t& NestDepth, const SourceLine& CurrentLine,
                  const SourceLine& StrippedLine, SourceLine& PendingAnnotation,
                  const PrinterCodes& codes);

// True when the annotation has room on the printed line.
bool AnnotationFits(int Limit, const SourceLine& PrintedLine, const SourceLine& BareLine);

}  // namespace listovane
