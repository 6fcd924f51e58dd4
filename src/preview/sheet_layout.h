// The sheets as they come off the printer: continuous paper torn at the
// perforations, which lie a fixed distance above each top of form. A line printed
// below the perforation (the skip over it cancelled, a long distance) lands on the
// next sheet. The back ends draw these sheets.
#pragma once

#include <vector>

#include "preview/page_model.h"

namespace listovane::preview {

constexpr int kPositionsPerLine = kPositionsPerInch / kLinesPerInch;  // 20: 1/6 in
// Top of form 1/3 in (two lines) below the sheet's top edge, so that the four lines
// the built-in profiles skip straddle the perforation, two on each side.
constexpr int kDefaultTopOfForm = 2 * kPositionsPerLine;
constexpr int kMaxTopOfForm = 11 * kPositionsPerInch;

// A run on a sheet; `run` points into the Document the sheets were laid out from.
struct PlacedRun {
  int top = 0;  // the top of its line below the sheet's top edge, in 1/120 in
  const Run* run = nullptr;
};

struct Sheet {
  int lines = kDefaultFormLines;  // its length: the form's, in lines of 1/6 in
  std::vector<PlacedRun> runs;    // in the order the head printed them

  int height() const { return lines * kPositionsPerLine; }
};

// One sheet per form of `document`, each beginning `top_of_form` (0 to
// kMaxTopOfForm, in 1/120 in) above its form's top of form, and more sheets of the
// last form's length when printing runs past the last one. The sheets refer to
// `document`, which must outlive them.
std::vector<Sheet> LayOutSheets(const Document& document, int top_of_form);

}  // namespace listovane::preview
