// The dots of a cell: the glyph's half-dot columns spread over the cell's width, the
// rows leaning for italic, the underline on the lowest pin, and the extra passes.
#include "preview/dot_strikes.h"

#include "preview/dot_glyphs.h"

namespace listovane::preview {

namespace {

// The underline strikes a dot in every second half-dot column, as the glyphs do, so
// that it runs on unbroken from cell to cell.
constexpr uint16_t kUnderlineColumns = 0xAAA;

void AddRow(uint16_t columns, int row, double step, bool twice, double lean,
            std::vector<Dot>& dots) {
  for (int c = 0; c < kGlyphColumns; ++c) {
    if ((columns >> (kGlyphColumns - 1 - c)) & 1) {
      const double column = (twice ? 2 * c : c) + lean;
      dots.push_back(Dot{column * step, static_cast<double>(row)});
      if (twice) dots.push_back(Dot{(column + 2) * step, static_cast<double>(row)});
    }
  }
}

}  // namespace

std::vector<Dot> CellDots(char32_t character, const GlyphShape& shape, bool underline) {
  const DotGlyph& glyph = FindDotGlyph(character);
  // The width of a half-dot column: 1/120 in in pica, less in elite and condensed.
  const double step =
      static_cast<double>(shape.cell) / kGlyphColumns / (shape.double_width ? 2 : 1);
  std::vector<Dot> dots;
  for (int row = 0; row < kGlyphRows; ++row) {
    const double lean = shape.italic ? (kCapitalBaselineRow - row) * kItalicSlant : 0;
    AddRow(glyph.rows[row], row, step, shape.double_width, lean, dots);
  }
  if (underline) {
    AddRow(kUnderlineColumns, kUnderlineRow, step, shape.double_width, 0, dots);
  }
  return dots;
}

std::vector<Dot> Passes(const Style& style) {
  std::vector<Dot> passes{{0, 0}};
  if (style.emphasized) passes.push_back({kEmphasizedShift, 0});
  if (style.double_strike) {
    const size_t first = passes.size();
    for (size_t i = 0; i < first; ++i) passes.push_back({passes[i].x, kDoubleStrikeLowering});
  }
  return passes;
}

}  // namespace listovane::preview
