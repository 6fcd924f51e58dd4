// The index of procedures and functions printed after the listing.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/sink.h"

namespace listovane {

// Writes the report to `out`, the channel of PrinterChoice (not 0); a form feed
// follows on the printer.
void PrintIndex(uint8_t NextRoutine, int16_t PrinterChoice, const NameTable& RoutineTable,
                const RoutineNumberTable& RoutineNumbers, TextSink& out);

}  // namespace listovane
