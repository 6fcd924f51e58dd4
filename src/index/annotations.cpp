#include "index/annotations.h"

namespace listovane {

// Placeholder until the index annotations are built.
void AnnotateRoutines(uint8_t, int16_t, const RoutineNumberTable&, const NameTable&, SourceLine&,
                      const SourceLine&, const PrinterCodes&, TextSink&) {}

}  // namespace listovane
