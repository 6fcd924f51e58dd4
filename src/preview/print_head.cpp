// The head, the paper and the print mode: characters placed on the grid, line
// feeds over the perforation, margins, tab stops and justification.
#include "preview/print_head.h"

#include <algorithm>
#include <utility>

namespace listovane::preview {

// The member initialisers leave the tab table empty; Reset fills in the default stops.
PrintHead::PrintHead(PageSink& pages) : pages_(pages) { Reset(); }

int PrintHead::CellWidth() const {
  const int cell = PitchCell(mode_.pitch());
  return (mode_.wide_line || mode_.wide) ? 2 * cell : cell;
}

void PrintHead::Print(char32_t character) {
  // SetMargins does not move the head, so it may still stand left of a new margin.
  x_ = std::max(x_, left_);
  int cell = CellWidth();
  // The printer prints the line so far and goes on at the left margin of the next
  // line; a cell wider than the whole area is printed where it stands.
  if (x_ + cell > right_ && x_ > left_) {
    // The line is justified before Advance, which may hand its page over. The cell is measured
    // again afterwards because double width set for one line ends here: a pica cell of 24 drops to
    // 12.
    EndLine();
    CancelWideLine();
    Advance();
    x_ = left_;
    cell = CellWidth();
  }
  std::vector<Run>& runs = page().runs;
  if (!line_open_) {
    line_open_ = true;
    line_first_run_ = runs.size();
    line_justification_ = mode_.justification;
  }
  const Style style{mode_.emphasized, mode_.double_strike, mode_.italic, mode_.underline,
                    mode_.wide_line || mode_.wide};
  const Pitch pitch = mode_.pitch();
  // Only runs of the open line are extended. After a carriage return without a line feed,
  // overprinting starts runs of its own, so EndLine never shifts the earlier ones twice.
  if (runs.size() > line_first_run_) {
    Run& last = runs.back();
    if (last.line == line_ && last.end() == x_ && last.cell == cell && last.pitch == pitch &&
        last.style == style) {
      last.text.push_back(character);
      x_ += cell;
      return;
    }
  }
  runs.push_back(Run{line_, x_, cell, pitch, style, std::u32string(1, character)});
  x_ += cell;
}

void PrintHead::CarriageReturn() {
  EndLine();
  CancelWideLine();
  x_ = left_;
  if (auto_line_feed_) Advance();
}

void PrintHead::LineFeed() {
  EndLine();
  CancelWideLine();
  Advance();
}

void PrintHead::FormFeed() {
  EndLine();
  CancelWideLine();
  NewPage();
}

// Takes the first stop in table order beyond the head; if that lies at or past the right margin,
// the head stays.
void PrintHead::Tab() {
  const int from = std::max(x_, left_);
  for (size_t i = 0; i < tab_count_; ++i) {
    if (tabs_[i] > from) {
      if (tabs_[i] < right_) x_ = tabs_[i];
      return;
    }
  }
}

void PrintHead::Backspace() { x_ = std::max(left_, x_ - CellWidth()); }

void PrintHead::Reset() {
  mode_ = PrintMode{};
  left_ = 0;
  right_ = kPrintAreaWidth;
  DefaultTabStops();
}

void PrintHead::DefaultTabStops() {
  tab_count_ = 0;
  const int spacing = kDefaultTabSpacing * PitchCell(Pitch::kPica);
  for (int stop = spacing; stop < kPrintAreaWidth && tab_count_ < kMaxTabStops; stop += spacing) {
    tabs_[tab_count_++] = stop;
  }
}

void PrintHead::SetFormLength(int lines) {
  if (lines < 1 || lines > kMaxFormLines) return;
  ApplyFormLength(lines);
}

void PrintHead::SetFormLengthInches(int inches) {
  if (inches < 1 || inches > kMaxFormInches) return;
  ApplyFormLength(inches * kLinesPerInch);
}

void PrintHead::ApplyFormLength(int lines) {
  form_lines_ = lines;
  // A skip kept from a longer form could reach the new length and make each Advance start a page.
  skip_lines_ = 0;
  SetTopOfForm();
}

void PrintHead::SetTopOfForm() {
  EndLine();
  // A form that already holds printing ends above the new top of form; otherwise the
  // form simply begins here.
  if (line_ > 0 && !page().runs.empty()) {
    NewPage();
  } else {
    page().lines = form_lines_;
    line_ = 0;
  }
}

void PrintHead::SetPerforationSkip(int lines) {
  if (lines < 1 || lines >= form_lines_) return;
  skip_lines_ = lines;
}

void PrintHead::SetMargins(int blank_columns, int last_column) {
  const int cell = PitchCell(mode_.pitch());
  const int left = blank_columns == kKeep ? left_ : blank_columns * cell;
  const int right = last_column == kKeep ? right_ : last_column * cell;
  // Room for one single-width cell must remain, or both margins stay unchanged.
  if (left < 0 || right > kPrintAreaWidth || left + cell > right) return;
  left_ = left;
  right_ = right;
}

void PrintHead::AddTabStop(int column) {
  if (tab_count_ < kMaxTabStops) {
    // With a left margin of 24, pica column 70 gives 24 + 70 * 12 = 864.
    tabs_[tab_count_++] = left_ + column * PitchCell(mode_.pitch());
  }
}

void PrintHead::Advance() {
  ++line_;
  const bool over_perforation = skip_lines_ > 0 && line_ >= form_lines_ - skip_lines_;
  if (over_perforation || line_ >= form_lines_) NewPage();
}

void PrintHead::NewPage() {
  // line_first_run_ indexes the page being handed over, so no line may stay open across it.
  line_open_ = false;
  pages_.TakePage(std::move(page_));
  page_ = Page{form_lines_, {}};
  line_ = 0;
}

void PrintHead::EndLine() {
  if (!line_open_) return;
  line_open_ = false;
  if (line_justification_ == Justification::kLeft) return;
  std::vector<Run>& runs = page().runs;
  int end = left_;
  // Backspacing can leave the last run short of the furthest one, so all are compared. Centred
  // runs from 24 to 96 with the right margin at 960 leave 864 free and move by 432.
  for (size_t i = line_first_run_; i < runs.size(); ++i) end = std::max(end, runs[i].end());
  const int free = right_ - end;
  const int shift = line_justification_ == Justification::kCentre ? free / 2 : free;
  if (shift <= 0) return;
  for (size_t i = line_first_run_; i < runs.size(); ++i) runs[i].x += shift;
}

// The last page is handed over even when empty, as after a closing form feed.
void PrintHead::Finish() {
  EndLine();
  pages_.TakePage(std::move(page_));
  page_ = Page{form_lines_, {}};
}

}  // namespace listovane::preview
