// The comment-free copy's own scan of the source: each whole line as read, with the
// state of a Pascal scanner carried from line to line, so that the copy keeps literals
// and compiler directives and still compiles wherever the source does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sink.h"
#include "run/copy_writer.h"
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
  void CopyLine(std::string_view line, TextSink& copy);
  // CopyLine, given the marks of the line's bytes that the reader found: such a line is
  // padded (see text/read_slack.h) and may be read SourceLine::kWholeCopy bytes from its
  // start. A line of code alone, and a line inside a comment that it does not close, is
  // copied (or left out) whole, without a look at its bytes.
  void CopyLine(std::string_view line, MarkBytes marks, TextSink& copy) {
    if (state_ == State::kCode ? KeptWhole(marks) : !marks.Has(CloseMark())) {
      // A removed comment's line is kept as its first 0 bytes, still padded.
      WritePaddedCopyLine(line.substr(0, state_ != State::kCode && removing_ ? 0 : line.size()),
                          blank_run_, copy);
    } else {
      CopyScanned(line, marks, copy);
    }
  }

  // CopyLine for a line too long to be held, in the pieces it is read in: each piece in
  // turn, then EndPieces at the line's end. The kept text is written as it is found, the
  // scan's state (and the few bytes whose meaning the next byte decides) carried from
  // piece to piece; the copy is the same as CopyLine of the whole line gives.
  void CopyPiece(std::string_view piece, TextSink& copy);
  void EndPieces(TextSink& copy);

 private:
  // A literal and a line comment never run past their line, so a line starts in code or
  // in a comment of one of the other two kinds.
  enum class State { kCode, kBraceComment, kParenComment };

  // Whether a line met in code is kept as it is, without a look at its marks: it holds
  // no quote, no "{" and no "(*", the last because it lacks "(" or "*" (a line of code
  // often holds one of them, a call or a product, and seldom both). A line comment is
  // kept as it stands, so a "//" makes no difference.
  static bool KeptWhole(MarkBytes marks) {
    return !marks.Has(MarkBytes::kQuote | MarkBytes::kBraceOpen) &&
           !marks.HasAll(MarkBytes::kParen | MarkBytes::kStar);
  }
  // The mark without which a line inside the open comment cannot close it: "}", or the
  // "*" of "*)".
  MarkBytes::Mark CloseMark() const {
    return state_ == State::kBraceComment ? MarkBytes::kBraceClose : MarkBytes::kStar;
  }

  // The searches of a whole line's scan, in the source file.
  class LineSearch;

  // CopyLine of a padded line that the scan takes mark by mark, with its marks when they
  // are known. The kept text is put together straight in the copy's buffer where that
  // has room for the whole line.
  void CopyScanned(std::string_view line, std::optional<MarkBytes> marks, TextSink& copy);
  // Scans the padded `line` and puts the text it keeps at `to`, which has room for the
  // line's bytes and 16 more; returns the kept text's size.
  size_t KeepInto(std::string_view line, std::optional<MarkBytes> marks, char* to);
  // A copy of `line` in padded_line_, for the scan of a line that is not padded.
  std::string_view Padded(std::string_view line);

  // The scan of a line in pieces, where it stands inside the line.
  enum class Within : uint8_t { kCode, kLiteral, kLineComment, kComment };
  // What waits for the next byte of a line in pieces: a "(" or "/" of code that may open a
  // comment, a "*" in a paren comment that may close it, the opening mark of a comment
  // whose next byte may make it a directive.
  enum class Held : uint8_t { kNothing, kParen, kSlash, kStar, kOpening };
  // Takes the bytes of `piece` from `at` on in the piece scan's state, up to where that
  // state changes or a byte must wait for the next one; returns where the scan goes on.
  size_t ScanPiece(std::string_view piece, size_t at, TextSink& copy);
  // Settles what is held by the byte that follows it; returns whether the byte was
  // taken with it.
  bool Settle(char next, TextSink& copy);
  // Settles what is held at the line's end.
  void SettleAtLineEnd(TextSink& copy);
  // A comment's opening mark is met, `brace` or paren: it waits for the directive test.
  void BeginComment(bool brace);
  // The open comment's closing mark ends at the scan's position.
  void CloseComment();
  void KeepPiece(std::string_view bytes, TextSink& copy);
  void KeepOrDrop(std::string_view bytes, TextSink& copy) {
    if (!removing_) KeepPiece(bytes, copy);
  }

  bool remove_brace_ = false;
  bool remove_paren_ = false;
  State state_ = State::kCode;
  bool removing_ = false;  // the open comment goes; a kept one is copied as it stands
  uint8_t blank_run_ = 0;
  // Where KeepLine, and CopyLine when the copy's buffer has no room, put the kept text,
  // and the padded copy of a line that is not padded; reused from line to line.
  std::string kept_;
  std::string padded_line_;

  // The line in pieces: whether one is in hand, where its scan stands, what waits for
  // the next byte, whether the open comment opened on this line, whether a blank may
  // follow a removed comment that just closed, and the last byte kept of the line.
  bool in_pieces_ = false;
  Within within_ = Within::kCode;
  Held held_ = Held::kNothing;
  bool opened_on_line_ = false;
  bool blank_may_follow_ = false;
  bool kept_any_ = false;
  char last_kept_ = 0;
};

}  // namespace listovane
