#include "styles/globals.h"

namespace listovane {

// Placeholders until global highlighting is built.
void ScanGlobalDeclarations(const SourceLine&, SourceLine&, uint8_t&, uint8_t&, NameTable&,
                            const PrinterCodes&) {}
void HighlightGlobals(SourceLine&, uint8_t, uint8_t, const NameTable&, const PrinterCodes&) {}

}  // namespace listovane
