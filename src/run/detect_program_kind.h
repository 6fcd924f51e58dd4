// Tells a program from a unit by the first 50 lines of the source, asks the unit
// question, and leaves the source and the line counter where the declaration pass
// must begin.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/text_reader.h"
#include "text/bounded.h"

namespace listovane {

using KeywordText = Bounded<12>;  // "PROGRAM" or "UNIT"

// Expects `source` at its first line. Sets ProgramKeyword and LineCounter; leaves
// `source` rewound, or (a unit answered "N") after the marker line.
void DetectProgramKind(KeywordText& ProgramKeyword, int64_t& LineCounter, TextReader& source,
                       Console& console, Keyboard& keyboard);

}  // namespace listovane
