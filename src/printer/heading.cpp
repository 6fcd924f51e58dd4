#include "printer/heading.h"

namespace listovane {

// Placeholders until the heading is built.
void PrintHeading(const FileName12&, std::optional<DateTime>, DateTime, const PrinterCodes&,
                  TextSink&) {}
void PrintTitleLine(std::string_view, const SourceLine&, uint8_t&, SourceLine&,
                    const PrinterCodes&, TextSink&) {}

}  // namespace listovane
