// Global variables: global var sections ("VAR" alone on a line) print in the global
// style and their names are collected; later occurrences of those names are
// highlighted.
#pragma once

#include <cstdint>

#include "printer/printer_codes.h"
#include "styles/highlight_names.h"
#include "text/bounded.h"
#include "text/name_index.h"
#include "text/name_table.h"
#include "text/printed_line.h"
#include "text/word_runs.h"

namespace listovane {

// What the global-variable stages know between lines.
struct GlobalVars {
  bool in_global_vars = false;   // inside a global var section
  uint8_t global_var_count = 0;  // the fill slot while collecting; the number of names after
  NameTable global_var_table{};
};

// Owns the global sections of the listing pass and their names.
class GlobalTracker {
 public:
  // `codes` must outlive the tracker. `start` is where the tracking stands (tests begin
  // elsewhere).
  explicit GlobalTracker(const PrinterCodes& codes, const GlobalVars& start = {});

  // Follows the sections through one line of the declaration part: `current_line`
  // gets the section's codes.
  void Scan(const SourceLine& stripped_line, PrintedLine& current_line);

  // True when Highlight has names to look for: some are collected and no section is
  // open (inside one the whole section prints in the highlight style already).
  bool highlighting() const { return vars_.global_var_count > 0 && !vars_.in_global_vars; }

  // Highlights the names collected so far in `current_line`, outside an open section;
  // `runs` are those of current_line. True when codes went in.
  bool Highlight(PrintedLine& current_line, const WordRuns& runs) const {
    if (!highlighting()) return false;
    return highlighter_.Highlight(current_line, vars_.global_var_table, vars_.global_var_count,
                                  index_, runs);
  }
  void Highlight(PrintedLine& current_line) const {
    if (current_line.length() > WordRuns::kLimit) {
      Highlight(current_line, index_.Candidates(current_line.padded_data(), current_line.length()));
      return;
    }
    Highlight(current_line, WordRuns(current_line.padded_data(), current_line.length()));
  }
  // The same with `found`, the candidates that index() gives for current_line as it
  // stands, for a pass that looks up other names in the same walk of its runs.
  bool Highlight(PrintedLine& current_line, NameIndex::Slots found) const {
    if (found == 0 || !highlighting()) return false;  // most lines have no candidate
    return highlighter_.Highlight(current_line, vars_.global_var_table, vars_.global_var_count,
                                  index_, found);
  }
  const NameIndex& index() const { return index_; }

  const GlobalVars& vars() const { return vars_; }

 private:
  const PrinterCodes& codes_;
  NameHighlighter highlighter_;  // GlobalVarOn and GlobalVarOff around a name
  GlobalVars vars_;
  NameIndex index_;  // of vars_.global_var_table, built again whenever names are collected
};

}  // namespace listovane
