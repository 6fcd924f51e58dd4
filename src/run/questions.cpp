/*
 * Puts each question on the console as prompt text, then returns one key read in upper case, so
 * callers compare against capitals only.
 */
#include "run/questions.h"

#include <string>

#include "index/routine_index.h"

namespace listovane {

char ConsoleQuestions::UnitIndex() {
  console_.Write("This is a unit.");
  console_.WriteLine(" Index only *External* procedures/functions? <cr> or \"N\"");
  return ReadUpperKey(keyboard_);
}

char ConsoleQuestions::AtRoutineLimit() {
  console_.WriteLine("Program has collected the max # of procedures & functions=");
  // The number comes from kRoutineLimit, so the prompt follows any change to it.
  console_.WriteLine(std::to_string(kRoutineLimit) +
                     " any remaining declaration text will be bypassed.");
  console_.WriteLine("<cr> to continue program, Q will STOP Program.");
  return ReadUpperKey(keyboard_);
}

}  // namespace listovane
