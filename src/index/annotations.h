// Index annotations: every recorded routine whose name stands as a whole word in the
// line gets an annotation line ahead of it, and its name is marked in the printed line.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/name_index.h"

namespace listovane {

// Writes the annotations to `out`, laid out for `channel` (a null sink when nothing is
// printed), and marks the names in `current_line`.
void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                      const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                      SourceLine& current_line, const SourceLine& stripped_line,
                      const PrinterCodes& codes, TextSink& out);
// The same with `index` built from routine_table beforehand, once for the pass.
void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                      const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                      const NameIndex& index, SourceLine& current_line,
                      const SourceLine& stripped_line, const PrinterCodes& codes, TextSink& out);

}  // namespace listovane
