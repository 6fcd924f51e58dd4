// The printer's mechanism and mode as the preview models them: where the head and
// the paper stand, the margins, tab stops and form, and the print mode that styles
// each character. The command interpreters drive it; it records what is printed
// into the page model.
#pragma once

#include <array>
#include <cstddef>

#include "preview/page_model.h"

namespace listovane::preview {

enum class Justification : uint8_t { kLeft, kCentre, kRight };

// The print mode: what the next character looks like.
struct PrintMode {
  bool elite = false;      // 12 cpi; wins over condensed
  bool condensed = false;  // 17.14 cpi from pica
  bool emphasized = false;
  bool double_strike = false;
  bool italic = false;
  bool underline = false;
  bool wide_line = false;  // double width to the end of the line
  bool wide = false;       // double width until cancelled
  Justification justification = Justification::kLeft;

  Pitch pitch() const {
    if (elite) return Pitch::kElite;
    return condensed ? Pitch::kCondensed : Pitch::kPica;
  }
};

class PrintHead {
 public:
  static constexpr size_t kMaxTabStops = 32;
  static constexpr int kDefaultTabSpacing = 8;  // columns between the reset tab stops
  static constexpr int kMaxFormLines = 127;
  static constexpr int kMaxFormInches = 22;

  // Starts at the top of form of a first page, in the state a reset leaves; each page
  // goes to `pages` when the head leaves it.
  explicit PrintHead(PageSink& pages);

  PrintMode& mode() { return mode_; }
  const PrintMode& mode() const { return mode_; }

  // Prints one character at the print position, wrapping to the next line first
  // when its cell would pass the right margin.
  void Print(char32_t character);
  void CarriageReturn();
  void LineFeed();
  void FormFeed();
  // The print position to the left margin, as Epson's line and form feeds leave it.
  void ReturnToLeftMargin() { x_ = left_; }
  void Tab();
  void Backspace();
  // The end of a line for double width set by SO (DC4, and every line end).
  void CancelWideLine() { mode_.wide_line = false; }

  // Pitch, styles, tab stops and margins as a reset leaves them; the form stays.
  void Reset();
  // The current line becomes the top of form of a form `lines` long; this also
  // cancels the perforation skip. Out-of-range lengths are ignored.
  void SetFormLength(int lines);
  void SetFormLengthInches(int inches);
  void SetTopOfForm();
  void SetPerforationSkip(int lines);
  void CancelPerforationSkip() { skip_lines_ = 0; }
  // Margins counted in columns of the current pitch from carriage column 0:
  // `blank_columns` left blank, printing ends after `last_column`; kKeep leaves a
  // margin as it is. A request that leaves no room between the margins, or passes
  // the print area, is ignored. Margins stay at their physical place afterwards.
  static constexpr int kKeep = -1;
  void SetMargins(int blank_columns, int last_column);
  // Tab stops given in columns of the current pitch from the left margin, fixed
  // physically once set; an empty list clears them.
  void ClearTabStops() { tab_count_ = 0; }
  void AddTabStop(int column);
  // Automatic line feed after every carriage return.
  void SetAutoLineFeed(bool on) { auto_line_feed_ = on; }

  // Ends the last line and hands over the last page.
  void Finish();

  // Where the head stands, for the command interpreters' tests.
  int position() const { return x_; }
  int line() const { return line_; }

 private:
  Page& page() { return page_; }
  int CellWidth() const;
  void EndLine();
  void NewPage();
  void Advance();  // one line down the form, over the perforation when due
  void ApplyFormLength(int lines);
  void DefaultTabStops();

  PageSink& pages_;
  Page page_;  // the page being printed
  PrintMode mode_;
  int x_ = 0;
  int line_ = 0;
  int form_lines_ = kDefaultFormLines;
  int skip_lines_ = 0;
  int left_ = 0;
  int right_ = kPrintAreaWidth;
  std::array<int, kMaxTabStops> tabs_{};
  size_t tab_count_ = 0;
  bool auto_line_feed_ = false;
  // The line being printed: where its runs begin in the page, and the
  // justification it took when its first character was printed.
  bool line_open_ = false;
  size_t line_first_run_ = 0;
  Justification line_justification_ = Justification::kLeft;
};

}  // namespace listovane::preview
