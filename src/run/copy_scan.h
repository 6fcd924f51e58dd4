// The comment-free copy's own scan of the source: each whole line as read, with the
// state of a Pascal scanner carried from line to line, so that the copy keeps literals
// and compiler directives and still compiles wherever the source does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

// True for the copy modes that write a copy: 1 (without "(* *)" comments), 2 (without
// "{ }" comments) and 3 (without both).
inline bool WritesCopy(uint8_t copy_mode) { return copy_mode >= 1 && copy_mode <= 3; }

class CopyScan {
 public:
  // `copy_mode` 1 to 3 chooses the kinds of comment removed; any other mode removes none.
  explicit CopyScan(uint8_t copy_mode);

  // Scans the next source line (whole, without its line end, bytes as in the file) and
  // returns the text the copy keeps of it. The view lasts until the next call.
  std::string_view KeepLine(std::string_view line);

  // Writes the kept text of the next source line to `copy`, as one line with CR LF;
  // of a run of empty kept lines only the first two are written.
  void CopyLine(std::string_view line, TextSink& copy);

 private:
  enum class State { kCode, kLiteral, kBraceComment, kParenComment };

  // Handles the comment that opens at `at` with a mark of `mark_length` bytes; returns
  // where the scan goes on.
  size_t OpenComment(std::string_view line, size_t at, size_t mark_length);
  // Scans the open comment from `at`, its opening mark when `opened_here`, else the start
  // of a line inside it: keeps or drops its text on this line and ends it if it ends
  // here. Returns where the scan goes on.
  size_t ScanComment(std::string_view line, size_t at, bool opened_here);

  bool remove_brace_ = false;
  bool remove_paren_ = false;
  State state_ = State::kCode;
  bool removing_ = false;  // the open comment goes; a kept one is copied as it stands
  uint8_t blank_run_ = 0;
  std::string kept_;  // the kept text of the line in hand, reused from line to line
};

}  // namespace listovane
