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
#include "text/mark_bytes.h"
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
    if (on_) Take<true>(line, first_of_reading, MarkBytes(line));
  }
  // The same for the printed line as read, which holds no more than a source line, with
  // the marks of its bytes (`marks`, as the reader found them).
  void Apply(PrintedLine& line, bool first_of_reading, MarkBytes marks) {
    if (on_) Take<true>(line, first_of_reading, marks);
  }
  // Apply for a reading that looks only for the header word and the routine headings
  // (detection and the declaration pass): rules 1 and 2, with the scan's states. A lone
  // var line keeps its letters, which such a reading does not look at; the reading that
  // lists the lines (the listing pass) starts at the source's first line and follows the
  // structure from there.
  void ApplyToHeadings(SourceLine& line, bool first_of_reading) {
    if (on_) Take<false>(line, first_of_reading, MarkBytes::OfMarks(MarkBytes::kAllMarks));
  }

 private:
  // A comment or literal open at a line's start: only comments run past a line.
  enum class State : uint8_t { kCode, kBraceComment, kParenComment };
  using Before = RoutineBounds::Before;

  // `kStructure`: rule 3 too, with the routine bounds. `Line`: SourceLine or PrintedLine.
  // A line that lies in a comment without a byte that may close it, or that is empty,
  // changes nothing and is passed over here.
  template <bool kStructure, typename Line>
  void Take(Line& line, bool first_of_reading, MarkBytes marks) {
    if (first_of_reading) {
      state_ = State::kCode;
      first_word_ahead_ = true;
      before_ = Before::kOther;
      bounds_.Restart();
    }
    if (state_ == State::kBraceComment && !marks.Has(MarkBytes::kBraceClose)) return;
    if (state_ == State::kParenComment && !marks.Has(MarkBytes::kStar)) return;
    if (line.length() == 0) return;
    Scan<kStructure>(line, marks);
  }
  template <bool kStructure, typename Line>
  void Scan(Line& line, MarkBytes marks);
  // The scan of `line` from `at`, in code, by the bits of its bytes (`kinds`). The line
  // began in `start_state`.
  // `var_at`: the position of a "var" met before `at`, or -1.
  template <bool kStructure, typename LineKindsOf, typename Line>
  void ScanCode(Line& line, const LineKindsOf& kinds, int at, State start_state, int var_at);
  // The scan of a line that begins in code, while the bounds await no token, a word has
  // come and no heading is on top, which is most lines: its runs of letters, up to a
  // literal or a comment, where ScanCode takes over.
  template <typename LineKindsOf, typename Line>
  void ScanPlain(Line& line, const LineKindsOf& kinds);
  // From `at` on, while the bounds await a token or no word has come yet: every token of
  // code; `var_at` becomes the position of a "var". Returns where that stopped.
  template <bool kStructure, typename Line>
  int TakeTokens(Line& line, int at, int& var_at);
  // The byte at `at`, where a literal or a comment may begin (or in a heading, `heading`,
  // a "(" or ")"): returns where the scan goes on.
  template <bool kStructure, typename Line>
  int TakeOpener(Line& line, int at, bool heading);
  // The run of letters from `at` to `end` that spells `word`, one that acts: whether it
  // is a whole word, and then its rules and the bounds; `var_at` becomes the position of
  // a "var". Returns whether what the scan looks for has changed (the bounds await a
  // token, or the heading on top, `heading`, has changed).
  template <bool kStructure, typename Line>
  bool TakeRun(Line& line, PascalWord word, int at, int end, bool heading, int& var_at);
  // The last token of the line in hand, of the `letters` of its bytes at `text`.
  template <typename Bits>
  Before LastTokenBefore(const char* text, const Bits& letters) const;
  // The byte of code at `at` that is no word byte and no blank: a literal or a comment
  // that begins there, or a mark for the bounds. Returns the position after it.
  template <bool kStructure, typename Line>
  int TakeSpecial(Line& line, int at);
  // The word of code from `at` to `end` of `line` (not a number), where every token
  // counts: rules 1 and 2, and with the structure the routine bounds. Returns the word
  // as the bounds took it.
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
  // The token before the line in hand: the last one of code on the lines before it.
  Before before_ = Before::kOther;
  // The code of the line in hand from `code_from_` on, after the last literal or comment
  // passed, and the token before it (`code_before_`): where the token before a word is
  // looked for.
  int code_from_ = 0;
  Before code_before_ = Before::kOther;
  int size_ = 0;  // of the line in hand
  RoutineBounds bounds_;
};

}  // namespace listovane
