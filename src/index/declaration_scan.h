// Records procedure and function declarations during the declaration pass and
// numbers them afterwards: procedures 1, 2, ..., functions -1, -2, ....
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "text/bounded.h"

namespace listovane {

// Call only while NextRoutine is at most 20. `RoutineName` is RoutineTable slot NextRoutine.
void RecordDeclaration(const SourceLine& Line, Name60& RoutineName, uint8_t& NextRoutine,
                       RoutineNumberTable& RoutineNumbers);

// Turns the signed lengths of entries 1 to NextRoutine - 1 into the routines' numbers.
void NumberRoutines(uint8_t NextRoutine, RoutineNumberTable& RoutineNumbers);

}  // namespace listovane
