// The comment-free copy's own scan of the source: each whole line as read, with the
// state of a Pascal scanner carried from line to line, so that the copy keeps literals
// and compiler directives and still compiles wherever the source does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sink.h"
#include "run/settings.h"
#include "text/mark_bytes.h"

namespace listovane {

inline bool WritesCopy(CopyMode copy_mode) { return copy_mode != CopyMode::kNone; }

class CopyScan {
 public:
  // `copy_mode` chooses the kinds of comment removed; kNone removes none.
  explicit CopyScan(CopyMode copy_mode);

  // Scans the next source line (whole, without its line end, bytes as in the file) and
  // returns the text the copy keeps of it. The view lasts until the next call.
  std::string_view KeepLine(std::string_view line);

  // Writes the kept text of the next source line to `copy`, as one line with CR LF;
  // of a run of empty kept lines only the first two are written.
  void CopyLine(std::string_view line, TextSink& copy) { CopyLine(line, std::nullopt, copy); }
  // CopyLine, given the marks of the line's bytes when they are known: a line of code
  // alone is then kept whole without a look at its bytes.
  void CopyLine(std::string_view line, std::optional<MarkBytes> marks, TextSink& copy);

 private:
  // A literal and a line comment never run past their line, so a line starts in code or
  // in a comment of one of the other two kinds.
  enum class State { kCode, kBraceComment, kParenComment };

  // Handles the comment that opens at `at` with a mark of `mark_length` bytes; returns
  // where the scan goes on.
  size_t OpenComment(std::string_view line, size_t at, size_t mark_length);
  // Scans the open comment from `at`, its opening mark when `opened_here`, else the start
  // of a line inside it: keeps or drops its text on this line and ends it if it ends
  // here. Returns where the scan goes on.
  size_t ScanComment(std::string_view line, size_t at, bool opened_here);
  // Drops the bytes [from, to) of the line: what was kept since the last drop goes to
  // kept_ first.
  void Drop(std::string_view line, size_t from, size_t to);

  bool remove_brace_ = false;
  bool remove_paren_ = false;
  State state_ = State::kCode;
  bool removing_ = false;  // the open comment goes; a kept one is copied as it stands
  uint8_t blank_run_ = 0;
  // The kept text of the line in hand: the line itself until a byte is dropped, then
  // kept_ (reused from line to line) and the bytes from keep_from_ on.
  bool dropped_ = false;
  size_t keep_from_ = 0;
  std::string kept_;
};

}  // namespace listovane
