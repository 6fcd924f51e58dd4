// Tells a program from a unit by the first 50 lines of the source, asks the unit
// question, and leaves the source and the line counter where the declaration pass
// must begin.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/text_reader.h"
#include "run/keyword_case.h"
#include "run/questions.h"
#include "text/bounded.h"

namespace listovane {

using KeywordText = Bounded<12>;  // "PROGRAM" or "UNIT"

// What detection found.
struct Detection {
  KeywordText program_keyword;  // for the title line
  int64_t line_counter = 0;     // where the declaration pass's count goes on from
};

// Expects `source` at its first line; leaves it rewound, or (a unit answered "N") after
// the marker line. Each line read goes through `keywords` first. The unit question goes
// to `questions`; the first form asks it on the console.
Detection DetectProgramKind(TextReader& source, KeywordStage& keywords, Console& console,
                            Keyboard& keyboard);
Detection DetectProgramKind(TextReader& source, KeywordStage& keywords, Console& console,
                            Questions& questions);

}  // namespace listovane
