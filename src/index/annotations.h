// Stage 8: every recorded routine whose name stands as a whole word in the line gets
// an annotation line ahead of it, and its name is marked in CurrentLine.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/name_index.h"

namespace listovane {

// `out` is the channel of PrinterChoice (unused when it is 0).
void AnnotateRoutines(uint8_t NextRoutine, int16_t PrinterChoice,
                      const RoutineNumberTable& RoutineNumbers, const NameTable& RoutineTable,
                      SourceLine& CurrentLine, const SourceLine& StrippedLine,
                      const PrinterCodes& codes, TextSink& out);
// The same with `index` built from RoutineTable beforehand, once for the pass.
void AnnotateRoutines(uint8_t NextRoutine, int16_t PrinterChoice,
                      const RoutineNumberTable& RoutineNumbers, const NameTable& RoutineTable,
                      const NameIndex& index, SourceLine& CurrentLine,
                      const SourceLine& StrippedLine, const PrinterCodes& codes, TextSink& out);

}  // namespace listovane
