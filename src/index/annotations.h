// Index annotations: every recorded routine whose name stands as a whole word in the
// line gets an annotation line ahead of it, and its name is marked in the printed line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/name_index.h"
#include "text/printed_line.h"
#include "text/word_runs.h"

namespace listovane {

// Writes the annotations to `out`, laid out for `channel` (a null sink when nothing is
// printed), and marks the names in `current_line`; every entry is searched for.
void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                      const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                      PrintedLine& current_line, const SourceLine& stripped_line,
                      const PrinterCodes& codes, TextSink& out);
// The entries of the `candidates` slots, in table order (AnnotateRoutines below).
void AnnotateCandidates(NameIndex::Slots candidates, OutputChannel channel,
                        const RoutineNumberTable& routine_numbers, const NameTable& routine_table,
                        PrintedLine& current_line, const SourceLine& stripped_line,
                        const PrinterCodes& codes, TextSink& out);

// The same with `candidates`, the slots that a NameIndex of routine_table gives for
// stripped_line: an entry whose name stands as a whole word nowhere in the line (an
// empty name too) is passed over without a search.
inline void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                             const RoutineNumberTable& routine_numbers,
                             const NameTable& routine_table, NameIndex::Slots candidates,
                             PrintedLine& current_line, const SourceLine& stripped_line,
                             const PrinterCodes& codes, TextSink& out) {
  if (candidates == 0) return;  // most lines: no slot to mask
  candidates &= NameIndex::FirstSlots(std::min(static_cast<int>(next_routine) - 1, kTableSlots));
  if (candidates != 0) {
    AnnotateCandidates(candidates, channel, routine_numbers, routine_table, current_line,
                       stripped_line, codes, out);
  }
}

// The same with `index` built from routine_table beforehand, once for the pass, and
// `runs` those of stripped_line.
inline void AnnotateRoutines(uint8_t next_routine, OutputChannel channel,
                             const RoutineNumberTable& routine_numbers,
                             const NameTable& routine_table, const NameIndex& index,
                             const WordRuns& runs, PrintedLine& current_line,
                             const SourceLine& stripped_line, const PrinterCodes& codes,
                             TextSink& out) {
  if (next_routine <= 1) return;
  AnnotateRoutines(next_routine, channel, routine_numbers, routine_table,
                   index.Candidates(stripped_line.padded_data(), runs), current_line, stripped_line,
                   codes, out);
}

}  // namespace listovane
