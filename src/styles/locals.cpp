#include "styles/locals.h"

#include <string_view>

#include "styles/highlight_names.h"
#include "styles/var_sections.h"

namespace listovane {

namespace {

constexpr std::string_view kImbalanceMessage = "imbalance in begin/end pairs";

// The line holds the word "var" (or, when it holds no "var", "Var") and blanks only.
// The tests are made on the first occurrence as the word stands; a tab is no blank.
bool IsLocalVarLine(const SourceLine& line) {
  constexpr int kWordLength = 3;
  int var_at = line.Find("var");
  if (var_at == 0) var_at = line.Find("Var");
  if (var_at == 0) return false;
  const bool lead = var_at == 1 || line.at(var_at - 1) == ' ';
  const int last = var_at + kWordLength - 1;
  const bool trail = last >= line.length() || line.at(last + 1) == ' ';
  return lead && trail &&
         (line.length() == kWordLength || LengthWithoutBlanks(line.view()) == kWordLength);
}

}  // namespace

LocalTracker::LocalTracker(const PrinterCodes& codes, int16_t routines_ahead,
                           const LocalVars& start)
    : codes_(codes),
      highlighter_(codes[Code::kLocalVarOn].view(), codes[Code::kLocalVarOff].view()),
      routines_ahead_(routines_ahead),
      vars_(start),
      index_(vars_.local_var_table) {}

void LocalTracker::OutermostBlockClosed() {
  if (vars_.state == LocalState::kCollecting) return;
  vars_.state = LocalState::kReady;
  vars_.local_var_count = 0;
  if (routines_ahead_ == 0) routines_ahead_ = -1;  // the last routine's body: tracking ends
}

void LocalTracker::Track(PrintedLine& current_line, const SourceLine& stripped_line,
                         Console& console) {
  LocalState& state = vars_.state;
  uint8_t& count = vars_.local_var_count;
  NameTable& table = vars_.local_var_table;

  // A header, found in the printed line: a heading in a comment counts too.
  if (current_line.Contains("PROCEDURE") || current_line.Contains("FUNCTION")) {
    if (state != LocalState::kStart && state != LocalState::kReady) {
      console.WriteLine(kImbalanceMessage);
    }
    --routines_ahead_;
    state = LocalState::kHeader;
    count = 0;
  }

  // The header ends: the parameter list is closed, or there is none on this line.
  if (state == LocalState::kHeader &&
      (stripped_line.Contains(")") || !stripped_line.Contains("("))) {
    state = LocalState::kReady;
    return;
  }

  if (state == LocalState::kReady && IsLocalVarLine(stripped_line)) state = LocalState::kVarLine;

  // The section starts.
  if (state == LocalState::kVarLine) {
    current_line.Insert(codes_[Code::kLocalVarOn].view(), 1);
    for (Name60& slot : table) slot.clear();
    count = 1;
    state = LocalState::kCollecting;
    return;
  }

  if (state == LocalState::kCollecting && count <= kTableSlots &&
      (stripped_line.Contains(":") || stripped_line.Contains(","))) {
    CollectDeclaredNames(stripped_line, count, table);
  }

  // The body starts; a begin line holds no ":" or ",", so no names were collected on it.
  if (state == LocalState::kCollecting && IsBeginLine(stripped_line)) {
    // The fill slot and a full table's slot 21 are empty: the count becomes the number
    // of names.
    while (count > 0 && SlotEmpty(table, count)) --count;
    state = LocalState::kBody;
    index_.Build(table);  // the names stay as they are through the body
    current_line.Insert(codes_[Code::kLocalVarOff].view(), 1);
  }

  // Highlighting, from the begin line on.
  // The codes of the earlier stages may have made the line longer than its runs take.
  if (state == LocalState::kBody && count > 0) {
    if (current_line.length() > WordRuns::kLimit) {
      highlighter_.Highlight(current_line, table, count, index_,
                             index_.Candidates(current_line.padded_data(), current_line.length()));
    } else {
      highlighter_.Highlight(current_line, table, count, index_,
                             WordRuns(current_line.padded_data(), current_line.length()));
    }
  }
}

}  // namespace listovane
