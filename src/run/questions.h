// The two questions a run may ask once setup is done, the unit question and the
// routine-limit prompt, and who answers them: the user at the console, or answers
// settled before the run (the Linux command line asks nothing).
#pragma once

#include "platform/console.h"
#include "platform/keyboard.h"

namespace listovane {

class Questions {
 public:
  virtual ~Questions() = default;
  // The unit question: the key answered, in upper case; "N" indexes the routines from
  // the main-program marker on, any other key those from the start.
  virtual char UnitIndex() = 0;
  // The routine-limit prompt: the key answered, in upper case; "Q" stops the run.
  virtual char AtRoutineLimit() = 0;
};

// Asks on the console and reads one key each time.
class ConsoleQuestions : public Questions {
 public:
  ConsoleQuestions(Console& console, Keyboard& keyboard) : console_(console), keyboard_(keyboard) {}
  char UnitIndex() override;
  char AtRoutineLimit() override;

 private:
  Console& console_;
  Keyboard& keyboard_;
};

// Answers without a word on the console: the unit question with `unit_key`, the
// routine-limit prompt as the Enter key, so that the run goes on.
class SettledAnswers : public Questions {
 public:
  explicit SettledAnswers(char unit_key) : unit_key_(unit_key) {}
  char UnitIndex() override { return unit_key_; }
  char AtRoutineLimit() override { return kEnterKey; }

 private:
  char unit_key_;
};

}  // namespace listovane
