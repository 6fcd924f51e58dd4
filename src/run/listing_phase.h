// Where a line of the listing pass stands: in the declaration part, which runs up to the
// line the declaration pass searched to, or in the main program after it.
#pragma once

#include <cstdint>

namespace listovane {

enum class ListingPhase : uint8_t {
  kDeclarationPart,  // before the end line: global sections scanned, local variables tracked
  kDeclarationEnd,   // the end line itself: global sections still scanned
  kMainProgram,      // after it: global names highlighted
};

// The phase of the listing's line `line_number` (counted from 1), where `declaration_end`
// is the line counter at which the declaration pass stopped.
constexpr ListingPhase PhaseOfLine(int64_t line_number, int64_t declaration_end) {
  if (line_number < declaration_end) return ListingPhase::kDeclarationPart;
  return line_number == declaration_end ? ListingPhase::kDeclarationEnd
                                        : ListingPhase::kMainProgram;
}

}  // namespace listovane
