// The terminal back end: each sheet as lines of text with the styles as ANSI
// attributes. Text is laid out one terminal column per character, each run starting
// no further left than its pica column, so the annotation column stays in place.
#pragma once

#include <string>

#include "preview/page_model.h"

namespace listovane::preview {

std::string RenderAnsi(const Document& document);

}  // namespace listovane::preview
