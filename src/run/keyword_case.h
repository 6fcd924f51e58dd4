// The keyword stage of LISTOVANE_KEYWORDS=any-case: on each line as read, before every
// other stage, it puts into capitals the words the listing finds structure by, wherever
// the source writes them in small or mixed letters:
//   1. the first word of the reading, when it is "program" or "unit";
//   2. "procedure" and "function" followed on the line by blanks and a word that is not
//      reserved (a routine's heading, not a procedure type);
//   3. "var" on a line of its own outside every routine (a section of global variables;
//      the var sections of routines stay as written).
// It scans each line as the comment-free copy does (code, literal, brace comment, paren
// comment, line comment), so words in comments and literals stay as they are. It never
// lowers a letter and changes no length. Off, it changes nothing.
#pragma once

#include "platform/keyword_setting.h"
#include "run/routine_bounds.h"
#include "text/bounded.h"
#include "text/pascal_words.h"
#include "text/printed_line.h"

namespace listovane {

class KeywordStage {
 public:
  explicit KeywordStage(KeywordCase keyword_case) : on_(keyword_case == KeywordCase::kAnyCase) {}

  bool on() const { return on_; }

  // Takes the next line of the reading. `first_of_reading`: the line is the source's
  // first, read from its start (the state starts again as at the top of the file);
  // otherwise the reading goes on where the last line left it.
  void Apply(SourceLine& line, bool first_of_reading) {
    if (on_) Scan<true>(line, first_of_reading);
  }
  // The same for the printed line as read, which holds no more than a source line.
  void Apply(PrintedLine& line, bool first_of_reading) {
    if (on_) Scan<true>(line, first_of_reading);
  }
  // Apply for a reading that looks only for the header word and the routine headings
  // (detection and the declaration pass): rules 1 and 2, with the scan's states. A lone
  // var line keeps its letters, which such a reading does not look at; the reading that
  // lists the lines (the listing pass) starts at the source's first line and follows the
  // structure from there.
  void ApplyToHeadings(SourceLine& line, bool first_of_reading) {
    if (on_) Scan<false>(line, first_of_reading);
  }

 private:
  // A comment or literal open at a line's start: only comments run past a line.
  enum class State : uint8_t { kCode, kBraceComment, kParenComment };

  // `kStructure`: rule 3 too, with the routine bounds. `Line`: SourceLine or PrintedLine.
  template <bool kStructure, typename Line>
  void Scan(Line& line, bool first_of_reading);
  // The scan of `line` from `at`, in code, by the bits of its bytes (`kinds`). The line
  // began in `start_state`.
  template <bool kStructure, typename LineKindsOf, typename Line>
  void ScanCode(Line& line, const LineKindsOf& kinds, int at, State start_state);
  // The runs of `letters` and the special bytes that begin at `events`, in order, while
  // the bounds await no word: the words with a role go to the bounds, and `var_at`
  // becomes the position of a "var"; a literal or a comment is passed over. Returns
  // where the scan goes on after a word or byte that may change what it looks for, or
  // the line's end.
  template <bool kStructure, typename Bits, typename Line>
  int ScanEvents(Line& line, const Bits& letters, Bits events, int& var_at);
  // The byte of code at `at` that is no word byte and no blank: a literal or a comment
  // that begins there, or a mark for the bounds. Returns the position after it.
  template <bool kStructure, typename Line>
  int TakeSpecial(Line& line, int at);
  // The word of code from `at` to `end` of `line` (not a number): rules 1 and 2, and
  // with the structure the routine bounds. Returns the word as the bounds took it.
  template <bool kStructure, typename Line>
  PascalWord TakeWord(Line& line, int at, int end);
  // TakeWord for a word that is classified: rule 2, and with the structure the bounds.
  template <bool kStructure, typename Line>
  void TakeClassified(Line& line, PascalWord word, int at, int end);
  // Whether the line of the `size` bytes at `text` (padded, see text/read_slack.h), which
  // begins in `state`, is "var" and blanks, or "var" once its comments are gone, given
  // that its code holds the word "var": then that is its only word, as every other byte
  // of code, of a literal or of another word, is no blank.
  static bool LoneVar(const char* text, int size, State state);

  bool on_;
  State state_ = State::kCode;
  bool first_word_ahead_ = true;  // no word of code met yet in this reading
  RoutineBounds bounds_;
};

}  // namespace listovane
