// The HTML back end: one self-contained page with one sheet per printed page at its
// real size, every run placed where the head printed it, printable from a browser
// one sheet to a page. In the dot look the text stays, invisible, for selecting and
// finding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/sheet_geometry.h"
#include "preview/sheet_layout.h"

namespace listovane::preview {

// The whole HTML document of `sheets`, drawn in `look`; `title` names the stream
// (its file name).
std::string RenderHtml(const std::vector<Sheet>& sheets, std::string_view title, Look look);

}  // namespace listovane::preview
