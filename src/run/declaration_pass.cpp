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
  state.StopKey = ReadUpperKey(keyboard);
  return state.StopKey != 'Q';
}

}  // namespace

bool DeclarationPass(RunState& state, TextReader& source, Console& console, Keyboard& keyboard) {
  state.NextRoutine = 1;
  state.InGlobalVars = 0;
  state.GlobalVarCount = 0;
  state.NestDepth = 0;
  source.ReadLine(state.CurrentLine);
  console.WriteLine("Starting declaration search process");
  for (;;) {
    if (HoldsMainProgramMarker(state.CurrentLine)) break;
    if (source.AtEnd()) break;
    if (state.NextRoutine > kRoutineLimit) break;
    RecordDeclaration(state.CurrentLine, state.RoutineTable[state.NextRoutine - 1],
                      state.NextRoutine, state.RoutineNumbers);
    if (state.NextRoutine == kRoutineLimit + 1 &&
        !ContinueAtRoutineLimit(state, console, keyboard)) {
      return false;
    }
    source.ReadLine(state.CurrentLine);
    ++state.LineCounter;
  }
  console.WriteLine("Finished with finding procedures/fns.");
  NumberRoutines(state.NextRoutine, state.RoutineNumbers);
  console.WriteLine("Declaration searched to line= " + std::to_string(state.LineCounter));
  console.WriteLine(std::to_string(state.NextRoutine - 1) + " = # of procedures/fns found");
  return true;
}

}  // namespace listovane
