// Where the pins strike in the dot look: the dots of one character cell for each
// pitch, width and style, as the HTML and PDF back ends both draw them.
#pragma once

#include <compare>
#include <vector>

#include "preview/page_model.h"

namespace listovane::preview {

// The head's pins are 1/72 in (a point) apart; the top pin's dot lies this far
// below the top of the line, so that a capital stands where the type face's does.
constexpr double kPinPitch = 1.0;        // points
constexpr double kFirstPinCentre = 2.5;  // points
constexpr double kDotDiameter = 1.1;     // points: a pin's dot spread by the ribbon
constexpr int kUnderlineRow = 8;         // the lowest pin
// Emphasized strikes every dot again one half-dot column (1/120 in) to the right;
// double-strike prints the line again after the paper moved 1/216 in.
constexpr double kEmphasizedShift = 1.0;           // 1/120 in
constexpr double kDoubleStrikeLowering = 1.0 / 3;  // pin rows
// Italic leans each row right by this much per row above the baseline.
constexpr double kItalicSlant = 0.5;  // half-dot columns

// A dot: x in 1/120 in right of the cell's left edge, y in pin rows below the top pin.
struct Dot {
  double x = 0;
  double y = 0;
  bool operator==(const Dot&) const = default;
};

// How a run's glyphs are formed: the width of its cells, in 1/120 in (12 for pica;
// the glyph's 12 half-dot columns are spread over it, or over half of it in double
// width, where every dot is struck again a full dot to the right), and the slant.
struct GlyphShape {
  int cell = 12;
  bool double_width = false;
  bool italic = false;
  auto operator<=>(const GlyphShape&) const = default;
};

inline GlyphShape ShapeOf(const Run& run) {
  return GlyphShape{run.cell, run.style.double_width, run.style.italic};
}

// The dots one pass of the head strikes for `character` in a cell of `shape`, with
// the underline's row of dots (never slanted) when `underline`.
std::vector<Dot> CellDots(char32_t character, const GlyphShape& shape, bool underline);

// Where each pass of the head strikes a cell, relative to the first: one pass, a
// second half a dot right for emphasized, a second a fraction lower for
// double-strike, and four for both.
std::vector<Dot> Passes(const Style& style);

}  // namespace listovane::preview
