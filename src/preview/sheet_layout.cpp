// Forms placed on the paper: each run's line at its distance from the paper's start,
// then on the sheet between the perforations where the top of that line falls. Lines
// only move down the paper, so the lines that fall below their own form's sheet are
// held in order and each later form takes those that fall onto its sheet from the
// front. A blank form is held back until printing follows it, so that blank forms at
// the end of the stream are never shown.
#include "preview/sheet_layout.h"

#include <algorithm>

namespace listovane::preview {

SheetLayout::SheetLayout(int top_of_form, SheetSink& sheets)
    : top_of_form_(std::clamp(top_of_form, 0, kMaxTopOfForm)), sheets_(sheets) {}

void SheetLayout::TakePage(Page&& page) {
  if (page.runs.empty() && !first_) {
    if (!blank_forms_.empty() && blank_forms_.back().first == page.lines) {
      ++blank_forms_.back().second;
    } else {
      if (blank_forms_.size() == kMaxHeldBlankRuns) ReleaseBlankForms();
      blank_forms_.emplace_back(page.lines, 1);
    }
    return;
  }
  first_ = false;
  ReleaseBlankForms();
  PlaceForm(page.lines, &page.runs);
}

void SheetLayout::Finish() {
  blank_forms_.clear();
  while (!held_.empty()) PlaceForm(last_lines_, nullptr);
}

void SheetLayout::ReleaseBlankForms() {
  for (const auto& [lines, count] : blank_forms_) {
    for (int64_t i = 0; i < count; ++i) PlaceForm(lines, nullptr);
  }
  blank_forms_.clear();
}

void SheetLayout::PlaceForm(int lines, std::vector<Run>* page) {
  const int64_t form_top = next_form_top_;
  const int64_t sheet_top = form_top - top_of_form_;
  Sheet sheet{lines, {}};
  const int64_t sheet_end = sheet_top + sheet.height();
  while (!held_.empty() && held_.front().y < sheet_end) {
    sheet.runs.push_back(
        PlacedRun{static_cast<int>(held_.front().y - sheet_top), std::move(held_.front().run)});
    held_.pop_front();
  }
  if (page != nullptr) {
    for (Run& run : *page) {
      const int64_t position = form_top + int64_t{run.line} * kPositionsPerLine;
      if (held_.empty() && position < sheet_end) {
        sheet.runs.push_back(PlacedRun{static_cast<int>(position - sheet_top), std::move(run)});
      } else {
        held_.push_back(HeldRun{position, std::move(run)});
      }
    }
  }
  next_form_top_ = form_top + int64_t{lines} * kPositionsPerLine;
  last_lines_ = lines;
  sheets_.TakeSheet(sheet);
}

namespace {

class CollectedSheets : public SheetSink {
 public:
  explicit CollectedSheets(std::vector<Sheet>& sheets) : sheets_(sheets) {}
  void TakeSheet(const Sheet& sheet) override { sheets_.push_back(sheet); }

 private:
  std::vector<Sheet>& sheets_;
};

}  // namespace

std::vector<Sheet> LayOutSheets(const Document& document, int top_of_form) {
  std::vector<Sheet> sheets;
  CollectedSheets collected(sheets);
  SheetLayout layout(top_of_form, collected);
  for (const Page& page : document.pages) layout.TakePage(Page(page));
  layout.Finish();
  return sheets;
}

}  // namespace listovane::preview
