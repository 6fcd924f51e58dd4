// The declaration pass: records the routine declarations from where detection left the
// source up to the main-program marker, the end of the file or the routine limit.
#include <string>

#include "index/declaration_scan.h"
#include "run/passes.h"

namespace listovane {

bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Keyboard& keyboard) {
  ConsoleQuestions questions(console, keyboard);
  return DeclarationPass(state, source, keywords, console, questions);
}

bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Questions& questions) {
  state.next_routine = 1;
  SourceLine line;
  source.ReadLine(line);
  keywords.ApplyToHeadings(line, source.LastLineWasFirst());
  console.WriteLine("Starting declaration search process");
  for (;;) {
    if (HoldsMainProgramMarker(line)) break;
    if (source.AtEnd()) break;
    if (state.next_routine > kRoutineLimit) break;
    RecordDeclaration(line, state.routine_table[state.next_routine - 1], state.next_routine,
                      state.routine_numbers);
    if (state.next_routine == kRoutineLimit + 1) {
      state.stop_key = questions.AtRoutineLimit();
      if (state.stop_key == 'Q') return false;
    }
    source.ReadLine(line);
    keywords.ApplyToHeadings(line, source.LastLineWasFirst());
    ++state.line_counter;
  }
  console.WriteLine("Finished with finding procedures/fns.");
  NumberRoutines(state.next_routine, state.routine_numbers);
  console.WriteLine("Declaration searched to line= " + std::to_string(state.line_counter));
  console.WriteLine(std::to_string(state.next_routine - 1) + " = # of procedures/fns found");
  return true;
}

}  // namespace listovane
