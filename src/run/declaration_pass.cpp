// The declaration pass: records the routine declarations from where detection left the
// source up to the main-program marker, the end of the file or the routine limit.
#include <string>

#include "index/declaration_scan.h"
#include "run/passes.h"

namespace listovane {

namespace {

// Shows the routine-limit prompt and returns false when the user answers "Q".
bool ContinueAtRoutineLimit(RunState& state, Console& console, Keyboard& keyboard) {
  console.WriteLine("Program has collected the max # of procedures & functions=");
  console.WriteLine(std::to_string(kRoutineLimit) +
                    " any remaining declaration text will be bypassed.");
  console.WriteLine("<cr> to continue program, Q will STOP Program.");
  state.stop_key = ReadUpperKey(keyboard);
  return state.stop_key != 'Q';
}

}  // namespace

bool DeclarationPass(RunState& state, TextReader& source, KeywordStage& keywords, Console& console,
                     Keyboard& keyboard) {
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
    if (state.next_routine == kRoutineLimit + 1 &&
        !ContinueAtRoutineLimit(state, console, keyboard)) {
      return false;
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
