// Where the listing goes: the printer or the listing file.
#pragma once

#include <cstdint>

namespace listovane {

// Fixed by the sign of the printer choice setup was given: the printer for a positive
// one (and 0), the listing file for a negative one.
enum class OutputChannel : uint8_t { kPrinter, kListingFile };

}  // namespace listovane
