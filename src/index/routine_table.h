// The routine index: up to 20 procedure and function names in declaration order, and
// for each its signed name length (during the declaration pass) or its number.
#pragma once

#include <array>
#include <cstdint>

#include "text/name_table.h"

namespace listovane {

constexpr int kRoutineLimit = 20;

using RoutineNumberTable = std::array<int16_t, kRoutineLimit>;

}  // namespace listovane
