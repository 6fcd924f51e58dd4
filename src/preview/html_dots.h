// The dot look of the HTML back end: each sheet an SVG drawing in which every glyph
// is defined once, as the circles its pins strike, and used for each cell and pass
// of the head.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "preview/dot_strikes.h"
#include "preview/sheet_layout.h"

namespace listovane::preview {

// The glyphs the sheets use, once for each cell width and slant, and the cell widths
// of their underlines.
struct DotGlyphSet {
  std::set<std::pair<GlyphShape, char32_t>> glyphs;
  std::set<GlyphShape> underlines;
};

void AddDotGlyphs(const Sheet& sheet, DotGlyphSet& set);

// The hidden SVG that defines every glyph of `set`.
void AppendDotGlyphDefinitions(const DotGlyphSet& set, std::string& out);

// The SVG drawing of the dots of `sheet`, covering it.
void AppendDotDrawing(const Sheet& sheet, std::string& out);

}  // namespace listovane::preview
