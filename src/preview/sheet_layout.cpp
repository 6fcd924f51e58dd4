// Forms placed on the paper: each run's line at its distance from the paper's start,
// then on the sheet between the perforations where the top of that line falls.
#include "preview/sheet_layout.h"

#include <algorithm>

namespace listovane::preview {

std::vector<Sheet> LayOutSheets(const Document& document, int top_of_form) {
  top_of_form = std::clamp(top_of_form, 0, kMaxTopOfForm);
  std::vector<Sheet> sheets;
  std::vector<int> sheet_tops;  // where each sheet begins, from the first top of form
  int form_top = 0;
  for (const Page& page : document.pages) {
    sheets.push_back(Sheet{page.lines, {}});
    sheet_tops.push_back(form_top - top_of_form);
    form_top += page.lines * kPositionsPerLine;
  }
  for (size_t p = 0; p < document.pages.size(); ++p) {
    for (const Run& run : document.pages[p].runs) {
      const int y = sheet_tops[p] + top_of_form + run.line * kPositionsPerLine;
      size_t s = p;
      while (y >= sheet_tops[s] + sheets[s].height()) {
        if (s + 1 == sheets.size()) {
          sheet_tops.push_back(sheet_tops[s] + sheets[s].height());
          sheets.push_back(Sheet{sheets[s].lines, {}});
        }
        ++s;
      }
      sheets[s].runs.push_back(PlacedRun{y - sheet_tops[s], &run});
    }
  }
  return sheets;
}

}  // namespace listovane::preview
