// The dot look of the HTML back end: each sheet an SVG drawing in which every glyph
// is defined once, as the circles its pins strike, and used for each cell and pass
// of the head.
#pragma once

#include <string>
#include <vector>

#include "preview/sheet_layout.h"

namespace listovane::preview {

// The hidden SVG that defines every glyph the sheets use, once for each cell width
// and slant.
void AppendDotGlyphDefinitions(const std::vector<Sheet>& sheets, std::string& out);

// The SVG drawing of the dots of `sheet`, covering it.
void AppendDotDrawing(const Sheet& sheet, std::string& out);

}  // namespace listovane::preview
