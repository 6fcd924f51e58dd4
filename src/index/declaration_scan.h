// Records procedure and function declarations during the declaration pass and
// numbers them afterwards: procedures 1, 2, ..., functions -1, -2, ....
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "text/bounded.h"

namespace listovane {

// Call only while next_routine is at most 20. `routine_name` is routine_table slot next_routine.
void RecordDeclaration(const SourceLine& line, Name60& routine_name, uint8_t& next_routine,
                       RoutineNumberTable& routine_numbers);

// Turns the signed lengths of entries 1 to next_routine - 1 into the routines' numbers.
void NumberRoutines(uint8_t next_routine, RoutineNumberTable& routine_numbers);

}  // namespace listovane
