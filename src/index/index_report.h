// The index of procedures and functions printed after the listing.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"
#include "printer/output_channel.h"

namespace listovane {

// Writes the report to `out`, the listing's channel `channel`; a form feed follows on
// the printer.
void PrintIndex(uint8_t next_routine, OutputChannel channel, const NameTable& routine_table,
                const RoutineNumberTable& routine_numbers, TextSink& out);

}  // namespace listovane
