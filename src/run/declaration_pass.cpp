// The declaration pass: records the routine declarations from where detection left the
// source up to the main-program marker, the end of the file or the routine limit.
#include <string>

#include "index/routine_index.h"
#include "run/passes.h"

namespace listovane {

// The ConsoleQuestions object lives only for this call, and its type as last argument selects the
// other overload, which does the work.
std::optional<int64_t> DeclarationPass(int64_t line_counter, RoutineIndex& routines,
                                       TextReader& source, KeywordStage& keywords, Console& console,
                                       Keyboard& keyboard) {
  ConsoleQuestions questions(console, keyboard);
  return DeclarationPass(line_counter, routines, source, keywords, console, questions);
}

std::optional<int64_t> DeclarationPass(int64_t line_counter, RoutineIndex& routines,
                                       TextReader& source, KeywordStage& keywords, Console& console,
                                       Questions& questions) {
  SourceLine line;
  source.ReadLine(line);
  keywords.ApplyToHeadings(line, source.LastLineWasFirst());
  console.WriteLine("Starting declaration search process");
  for (;;) {
    // The tests come before recording, so the marker line itself is never recorded, and an index
    // that is full on entry ends the pass without a question.
    if (HoldsMainProgramMarker(line)) break;
    if (source.AtEnd()) break;
    if (routines.full()) break;
    routines.RecordDeclaration(line);
    // Asked right after the record that filled the index, and only once, as the next round stops
    // at full(). "Q" returns no value and skips the numbering and the closing messages; with
    // another answer one more line is read and counted before the loop ends.
    if (routines.full() && questions.AtRoutineLimit() == 'Q') return std::nullopt;
    source.ReadLine(line);
    keywords.ApplyToHeadings(line, source.LastLineWasFirst());
    ++line_counter;
  }
  console.WriteLine("Finished with finding procedures/fns.");
  routines.NumberRoutines();
  console.WriteLine("Declaration searched to line= " + std::to_string(line_counter));
  console.WriteLine(std::to_string(routines.count()) + " = # of procedures/fns found");
  return line_counter;
}

}  // namespace listovane
