#include "styles/locals.h"

namespace listovane {

// Placeholder until local highlighting is built.
void TrackLocals(int16_t&, uint8_t&, uint8_t&, NameTable&, SourceLine&, const SourceLine&,
                 const PrinterCodes&, Console&) {}

}  // namespace listovane
