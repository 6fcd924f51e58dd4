#include "run/detect_program_kind.h"

namespace listovane {

// Placeholder until detection is built: every source is a program, read from line 1.
void DetectProgramKind(KeywordText& ProgramKeyword, int32_t& LineCounter, TextReader& source,
                       Console&, Keyboard&) {
  source.Rewind();
  LineCounter = 1;
  ProgramKeyword = "PROGRAM";
}

}  // namespace listovane
