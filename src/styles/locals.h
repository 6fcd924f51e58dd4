// Local variables: follows each routine through its header, its var section and its
// body; the local var section prints in the local style and its names are highlighted
// in the body.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "printer/printer_codes.h"
#include "styles/highlight_names.h"
#include "text/bounded.h"
#include "text/name_index.h"
#include "text/name_table.h"
#include "text/printed_line.h"

namespace listovane {

// Where the tracking stands in the routine in hand.
enum class LocalState : uint8_t {
  kStart,       // before the first routine header
  kHeader,      // in a header whose parameter list is still open
  kReady,       // after a header, or after a routine's body
  kVarLine,     // on the line that opens the local var section
  kCollecting,  // in the local var section, collecting its names
  kBody,        // in the routine's body, highlighting its names
};

// What the tracking knows between lines, besides the routines still ahead.
struct LocalVars {
  LocalState state = LocalState::kStart;
  uint8_t local_var_count = 0;  // the fill slot while collecting; the number of names after
  NameTable local_var_table{};
};

// Owns the local-variable tracking of the listing pass: its state, the names of the
// routine in hand, and the count of routine headers still ahead, which the declaration
// pass found.
class LocalTracker {
 public:
  // `routines_ahead` is the number of routines recorded; `codes` must outlive the
  // tracker. `start` is where the tracking stands (tests begin elsewhere).
  LocalTracker(const PrinterCodes& codes, int16_t routines_ahead, const LocalVars& start = {});

  // False once the last routine's body has closed: nothing is left to track.
  bool tracking() const { return routines_ahead_ >= 0; }

  // Follows the routine through one line of the declaration part: `current_line` gets
  // the section's codes and its names highlighted; an unbalanced header is reported on
  // the console.
  void Track(PrintedLine& current_line, const SourceLine& stripped_line, Console& console);

  // The outermost begin/end block has closed: a routine's body has ended, unless the
  // close belongs to a record type declared in a local var section.
  void OutermostBlockClosed();

  int16_t routines_ahead() const { return routines_ahead_; }
  const LocalVars& vars() const { return vars_; }

 private:
  const PrinterCodes& codes_;
  NameHighlighter highlighter_;  // LocalVarOn and LocalVarOff around a name
  int16_t routines_ahead_;
  LocalVars vars_;
  NameIndex index_;  // of vars_.local_var_table, built when a body starts
};

}  // namespace listovane
