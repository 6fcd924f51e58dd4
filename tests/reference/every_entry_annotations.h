// The routine annotations with every entry of the index searched for in the line, as
// they were before the index of the names passed over entries: the bytes that the
// listing pass's candidates must give.
#pragma once

#include "index/routine_index.h"
#include "platform/sink.h"
#include "printer/output_channel.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/name_index.h"
#include "text/printed_line.h"

namespace listovane {

inline void AnnotateEveryEntry(const RoutineIndex& routines, const SourceLine& stripped_line,
                               PrintedLine& current_line, OutputChannel channel,
                               const PrinterCodes& codes, TextSink& out) {
  routines.Annotate(NameIndex::FirstSlots(routines.count()), stripped_line, current_line, channel,
                    codes, out);
}

}  // namespace listovane
