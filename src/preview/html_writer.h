// The HTML back end: one self-contained page with one sheet per printed page at its
// real size, every run placed where the head printed it, printable from a browser
// one sheet to a page.
#pragma once

#include <string>
#include <string_view>

#include "preview/page_model.h"

namespace listovane::preview {

// The whole HTML document; `title` names the stream (its file name).
std::string RenderHtml(const Document& document, std::string_view title);

}  // namespace listovane::preview
