// The index of procedures and functions printed after the listing.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"
#include "printer/output_channel.h"

namespace listovane {

// Writes the report to `out`, the listing's channel `channel`; a form feed follows on
// the printer.
void PrintIndex(uint8_t NextRoutine, OutputChannel channel, const NameTable& RoutineTable,
                const RoutineNumberTable& RoutineNumbers, TextSink& out);

}  // namespace listovane
