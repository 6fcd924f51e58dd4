#include "index/index_report.h"

namespace listovane {

// Placeholder until the index report is built.
void PrintIndex(uint8_t, int16_t, const NameTable&, const RoutineNumberTable&, TextSink&) {}

}  // namespace listovane
