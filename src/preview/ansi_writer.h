// The terminal back end: each sheet as lines of text with the styles as ANSI
// attributes. Text is laid out one terminal column per character, each run starting
// no further left than its pica column, so the annotation column stays in place;
// each line of 1/6 in on the sheet is one terminal line.
#pragma once

#include <string>
#include <vector>

#include "preview/sheet_layout.h"

namespace listovane::preview {

std::string RenderAnsi(const std::vector<Sheet>& sheets);

}  // namespace listovane::preview
