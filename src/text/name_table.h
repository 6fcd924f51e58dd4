// The tables of names the listing keeps: the routine index and the global and local
// variable tables, each of kTableSlots names of up to 60 bytes.
#pragma once

#include <array>

#include "text/bounded.h"

namespace listovane {

constexpr int kTableSlots = 20;  // slots of the routine and variable tables

// Slot i (counted from 1) is element i - 1.
using NameTable = std::array<Name60, kTableSlots>;

}  // namespace listovane
