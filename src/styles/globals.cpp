#include "styles/globals.h"

#include <string_view>

#include "styles/highlight_names.h"
#include "styles/var_sections.h"

namespace listovane {

namespace {

constexpr std::string_view kGlobalVarWord = "VAR";

}  // namespace

void ScanGlobalDeclarations(const SourceLine& StrippedLine, SourceLine& CurrentLine,
                            uint8_t& InGlobalVars, uint8_t& GlobalVarCount,
                            NameTable& GlobalVarTable, const PrinterCodes& codes) {
  const bool holds_var = StrippedLine.Contains(kGlobalVarWord);
  if (!holds_var && InGlobalVars == 0) return;

  // A lone "VAR" opens a section: exactly "VAR" once comments are gone, or "VAR" with
  // blanks around it (a tab does not count as a blank).
  const int var_length = static_cast<int>(kGlobalVarWord.size());
  if (holds_var && (StrippedLine.length() == var_length ||
                    LengthWithoutBlanks(CurrentLine.view()) == var_length)) {
    InGlobalVars = 1;
    CurrentLine.Insert(codes[Code::GlobalVarOn].view(), 1);
    // The new section fills the slot after the last name collected so far.
    if (GlobalVarCount == 0) {
      GlobalVarCount = 1;
    } else if (!SlotEmpty(GlobalVarTable, GlobalVarCount)) {
      ++GlobalVarCount;
    }
    return;
  }

  // A routine head in capitals or a begin line closes the section. A head with a "VAR"
  // parameter reaches this point, and gets the code, even when no section is open.
  if (StrippedLine.Contains("PROCEDURE") || StrippedLine.Contains("FUNCTION") ||
      IsBeginLine(StrippedLine)) {
    // The fill slot is empty: the count becomes the number of names.
    if (GlobalVarCount > 0 && SlotEmpty(GlobalVarTable, GlobalVarCount)) --GlobalVarCount;
    InGlobalVars = 0;
    CurrentLine.Insert(codes[Code::GlobalVarOff].view(), 1);
  }

  if (InGlobalVars == 1 && GlobalVarCount <= kTableSlots &&
      (StrippedLine.Contains(":") || StrippedLine.Contains(","))) {
    CollectDeclaredNames(StrippedLine, GlobalVarCount, GlobalVarTable);
  }
}

void HighlightGlobals(SourceLine& CurrentLine, uint8_t InGlobalVars, uint8_t GlobalVarCount,
                      const NameTable& GlobalVarTable, const PrinterCodes& codes) {
  const NameHighlighter highlighter(codes[Code::GlobalVarOn].view(),
                                    codes[Code::GlobalVarOff].view());
  HighlightGlobals(CurrentLine, InGlobalVars, GlobalVarCount, GlobalVarTable, highlighter);
}

void HighlightGlobals(SourceLine& CurrentLine, uint8_t InGlobalVars, uint8_t GlobalVarCount,
                      const NameTable& GlobalVarTable, const NameHighlighter& highlighter) {
  // Inside an open section the whole section prints in the highlight style already.
  if (GlobalVarCount == 0 || InGlobalVars == 1) return;
  highlighter.Highlight(CurrentLine, GlobalVarTable, GlobalVarCount);
}

}  // namespace listovane
