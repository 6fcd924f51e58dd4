// The dot look's glyphs as cairo user fonts, so that a PDF defines each glyph once
// (a Type 3 font) and places it by its code like any text. One face per glyph
// shape; the glyph of a character is its code point, kUnderlineGlyph the
// underline's row of dots across a cell.
#pragma once

#include <cairo.h>

#include <map>

#include "preview/dot_strikes.h"

namespace listovane::preview {

constexpr unsigned long kUnderlineGlyph = 0x110000;  // past every code point

class DotFonts {
 public:
  DotFonts() = default;
  ~DotFonts();
  DotFonts(const DotFonts&) = delete;
  DotFonts& operator=(const DotFonts&) = delete;

  // The face for glyphs of `shape`; its glyphs are drawn in points from the top left
  // of the cell with a unit font matrix.
  cairo_font_face_t* Face(const GlyphShape& shape);

 private:
  std::map<GlyphShape, cairo_font_face_t*> faces_;
};

}  // namespace listovane::preview
