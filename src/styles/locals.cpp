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
  int p = line.Find("var");
  if (p == 0) p = line.Find("Var");
  if (p == 0) return false;
  const bool lead = p == 1 || line.at(p - 1) == ' ';
  const int last = p + kWordLength - 1;
  const bool trail = last >= line.length() || line.at(last + 1) == ' ';
  return lead && trail &&
         (line.length() == kWordLength || LengthWithoutBlanks(line.view()) == kWordLength);
}

}  // namespace

void TrackLocals(int16_t& RoutinesAhead, uint8_t& LocalVarCount, uint8_t& LocalState,
                 NameTable& LocalVarTable, SourceLine& CurrentLine, const SourceLine& StrippedLine,
                 const PrinterCodes& codes, Console& console) {
  const NameHighlighter highlighter(codes[Code::LocalVarOn].view(),
                                    codes[Code::LocalVarOff].view());
  TrackLocals(RoutinesAhead, LocalVarCount, LocalState, LocalVarTable, CurrentLine, StrippedLine,
              codes, highlighter, console);
}

void TrackLocals(int16_t& RoutinesAhead, uint8_t& LocalVarCount, uint8_t& LocalState,
                 NameTable& LocalVarTable, SourceLine& CurrentLine, const SourceLine& StrippedLine,
                 const PrinterCodes& codes, const NameHighlighter& highlighter, Console& console) {
  // 1. Header, found in the printed line: a heading in a comment counts too.
  if (CurrentLine.Contains("PROCEDURE") || CurrentLine.Contains("FUNCTION")) {
    if (LocalState != kLocalStart && LocalState != kLocalReady) {
      console.WriteLine(kImbalanceMessage);
    }
    --RoutinesAhead;
    LocalState = kLocalHeader;
    LocalVarCount = 0;
  }

  // 2. Header end: the parameter list is closed, or there is none on this line.
  if (LocalState == kLocalHeader && (StrippedLine.Contains(")") || !StrippedLine.Contains("("))) {
    LocalState = kLocalReady;
    return;
  }

  // 3. Var line.
  if (LocalState == kLocalReady && IsLocalVarLine(StrippedLine)) LocalState = kLocalVarLine;

  // 4. Section start.
  if (LocalState == kLocalVarLine) {
    CurrentLine.Insert(codes[Code::LocalVarOn].view(), 1);
    for (Name60& slot : LocalVarTable) slot.clear();
    LocalVarCount = 1;
    LocalState = kLocalCollecting;
    return;
  }

  // 5. Collecting.
  if (LocalState == kLocalCollecting && LocalVarCount <= kTableSlots &&
      (StrippedLine.Contains(":") || StrippedLine.Contains(","))) {
    CollectDeclaredNames(StrippedLine, LocalVarCount, LocalVarTable);
  }

  // 6. Body start; a begin line holds no ":" or ",", so step 5 did nothing on it.
  if (LocalState == kLocalCollecting && IsBeginLine(StrippedLine)) {
    // The fill slot and a full table's slot 21 are empty: the count becomes the number
    // of names.
    while (LocalVarCount > 0 && SlotEmpty(LocalVarTable, LocalVarCount)) --LocalVarCount;
    LocalState = kLocalBody;
    CurrentLine.Insert(codes[Code::LocalVarOff].view(), 1);
  }

  // 7. Highlighting, from the begin line on.
  if (LocalState == kLocalBody && LocalVarCount > 0) {
    highlighter.Highlight(CurrentLine, LocalVarTable, LocalVarCount);
  }
}

}  // namespace listovane
