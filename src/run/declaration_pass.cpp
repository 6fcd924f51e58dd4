// The declaration pass: records the routine declarations from where detection left the
// source up to the main-program marker, the end of the file or the routine limit.
#include <string>

#include "index/routine_index.h"
#include "run/passes.h"

namespace listovane {

bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Keyboard& keyboard) {
  ConsoleQuestions questions(console, keyboard);
  return DeclarationPass(state, source, keywords, console, questions);
}

bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Questions& questions) {
  SourceLine line;
  source.ReadLine(line);
  keywords.ApplyToHeadings(line, source.LastLineWasFirst());
  console.WriteLine("Starting declaration search process");
  for (;;) {
    if (HoldsMainProgramMarker(line)) break;
    if (source.AtEnd()) break;
    if (state.routines.full()) break;
    state.routines.RecordDeclaration(line);
    if (state.routines.full()) {
      state.stop_key = questions.AtRoutineLimit();
      if (state.stop_key == 'Q') return false;
    }
    source.ReadLine(line);
    keywords.ApplyToHeadings(line, source.LastLineWasFirst());
    ++state.line_counter;
  }
  console.WriteLine("Finished with finding procedures/fns.");
  state.routines.NumberRoutines();
  console.WriteLine("Declaration searched to line= " + std::to_string(state.line_counter));
  console.WriteLine(std::to_string(state.routines.count()) + " = # of procedures/fns found");
  return true;
}

}  // namespace listovane
