#include "index/declaration_scan.h"

namespace listovane {

// Placeholders until the declaration scan is built: nothing is recorded.
void RecordDeclaration(const SourceLine&, Name60&, uint8_t&, RoutineNumberTable&) {}
void NumberRoutines(uint8_t, RoutineNumberTable&) {}

}  // namespace listovane
