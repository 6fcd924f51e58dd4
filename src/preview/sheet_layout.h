// The sheets as they come off the printer: continuous paper torn at the
// perforations, which lie a fixed distance above each top of form. A line printed
// below the perforation (the skip over it cancelled, a long distance) lands on the
// next sheet. The back ends draw these sheets.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "preview/page_model.h"

namespace listovane::preview {

constexpr int kPositionsPerLine = kPositionsPerInch / kLinesPerInch;  // 20: 1/6 in
// Top of form 1/3 in (two lines) below the sheet's top edge, so that the four lines
// the built-in profiles skip straddle the perforation, two on each side.
constexpr int kDefaultTopOfForm = 2 * kPositionsPerLine;
constexpr int kMaxTopOfForm = 11 * kPositionsPerInch;

// A run on a sheet.
struct PlacedRun {
  int top = 0;  // the top of its line below the sheet's top edge, in 1/120 in
  Run run;
};

struct Sheet {
  int lines = kDefaultFormLines;  // its length: the form's, in lines of 1/6 in
  std::vector<PlacedRun> runs;    // in the order the head printed them

  int height() const { return lines * kPositionsPerLine; }
};

// Takes the sheets one at a time, in order, each complete.
class SheetSink {
 public:
  virtual ~SheetSink() = default;
  virtual void TakeSheet(const Sheet& sheet) = 0;
};

// Lays the pages of a stream out on sheets as they come: one sheet per form, each
// beginning `top_of_form` (0 to kMaxTopOfForm, in 1/120 in) above its form's top of
// form, and more sheets of the last form's length when printing runs past the last
// one. Blank forms that only trail the printing are not shown; the first sheet always
// is. A sheet goes to `sheets` as soon as nothing more can land on it, so what is held
// is the page being printed and the lines that may still fall onto a later sheet.
class SheetLayout : public PageSink {
 public:
  // Blank forms held back at most, counted in runs of one length: past that many they
  // are taken as followed by printing and go out.
  static constexpr size_t kMaxHeldBlankRuns = size_t{1} << 16;

  SheetLayout(int top_of_form, SheetSink& sheets);

  void TakePage(Page&& page) override;
  // The end of the stream: the lines still held go onto sheets after the last form.
  void Finish();

 private:
  struct HeldRun {
    int64_t y;  // the top of its line, in 1/120 in from the first top of form
    Run run;
  };
  // The next form, `lines` long, with the runs of `page` (none for a blank form).
  void PlaceForm(int lines, std::vector<Run>* page);
  void ReleaseBlankForms();

  int top_of_form_;
  SheetSink& sheets_;
  bool first_ = true;
  int64_t next_form_top_ = 0;  // where the next form begins
  int last_lines_ = kDefaultFormLines;
  std::deque<HeldRun> held_;  // lines below their form's sheet, in the order printed
  std::vector<std::pair<int, int64_t>> blank_forms_;  // lengths and counts, in order
};

// The sheets of a whole document.
std::vector<Sheet> LayOutSheets(const Document& document, int top_of_form);

}  // namespace listovane::preview
