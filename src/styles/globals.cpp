#include "styles/globals.h"

#include <string_view>

#include "styles/highlight_names.h"
#include "styles/var_sections.h"

namespace listovane {

namespace {

constexpr std::string_view kGlobalVarWord = "VAR";

}  // namespace

GlobalTracker::GlobalTracker(const PrinterCodes& codes, const GlobalVars& start)
    : codes_(codes),
      highlighter_(codes[Code::kGlobalVarOn].view(), codes[Code::kGlobalVarOff].view()),
      vars_(start),
      index_(vars_.global_var_table) {}

void GlobalTracker::Scan(const SourceLine& stripped_line, PrintedLine& current_line) {
  bool& in_section = vars_.in_global_vars;
  uint8_t& count = vars_.global_var_count;
  NameTable& table = vars_.global_var_table;
  const bool holds_var = stripped_line.Contains(kGlobalVarWord);
  if (!holds_var && !in_section) return;

  // A lone "VAR" opens a section: exactly "VAR" once comments are gone, or "VAR" with
  // blanks around it (a tab does not count as a blank).
  const int var_length = static_cast<int>(kGlobalVarWord.size());
  if (holds_var && (stripped_line.length() == var_length ||
                    LengthWithoutBlanks(current_line.view()) == var_length)) {
    in_section = true;
    current_line.Insert(codes_[Code::kGlobalVarOn].view(), 1);
    // The new section fills the slot after the last name collected so far.
    if (count == 0) {
      count = 1;
    } else if (!SlotEmpty(table, count)) {
      ++count;
    }
    return;
  }

  // A routine head in capitals or a begin line closes the section. A head with a "VAR"
  // parameter reaches this point, and gets the code, even when no section is open.
  if (stripped_line.Contains("PROCEDURE") || stripped_line.Contains("FUNCTION") ||
      IsBeginLine(stripped_line)) {
    // The fill slot is empty: the count becomes the number of names.
    if (count > 0 && SlotEmpty(table, count)) --count;
    in_section = false;
    current_line.Insert(codes_[Code::kGlobalVarOff].view(), 1);
  }

  if (in_section && count <= kTableSlots &&
      (stripped_line.Contains(":") || stripped_line.Contains(","))) {
    CollectDeclaredNames(stripped_line, count, table);
    index_.Build(table);
  }
}

}  // namespace listovane
