#include "styles/nesting.h"

namespace listovane {

// Placeholders until nesting is built.
void TrackNesting(const CharSet&, const CharSet&, uint8_t&, uint8_t&, uint8_t&, int16_t&,
                  int16_t&, const SourceLine&, const SourceLine&, SourceLine&,
                  const PrinterCodes&) {}
bool AnnotationFits(int, const SourceLine&, const SourceLine&) { return true; }

}  // namespace listovane
