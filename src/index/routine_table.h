// The routine index: up to 20 procedure and function names in declaration order, and
// for each its signed name length (during the declaration pass) or its number.
#pragma once

#include <array>
#include <cstdint>

#include "text/bounded.h"

namespace listovane {

constexpr int kRoutineLimit = 20;
constexpr int kTableSlots = 20;  // slots of the routine and variable tables

// Slot i (counted from 1) is element i - 1.
using NameTable = std::array<Name60, kTableSlots>;
using RoutineNumberTable = std::array<int16_t, kRoutineLimit>;

}  // namespace listovane
