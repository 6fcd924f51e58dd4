// The glyph set of the dot look: every character of code page 437 as the 9 pins of
// a dot-matrix head strike it, in the 12 half-dot columns of a pica cell.
#pragma once

#include <array>
#include <cstdint>

namespace listovane::preview {

constexpr int kGlyphRows = 9;  // the 7 of a capital, then 2 for descenders
constexpr int kGlyphColumns = 12;
constexpr int kCapitalBaselineRow = 6;

struct DotGlyph {
  char32_t character;
  // Row 0 is the top pin; bit (11 - c) is a dot in half-dot column c.
  std::array<uint16_t, kGlyphRows> rows;

  bool Dot(int row, int column) const { return (rows[row] >> (kGlyphColumns - 1 - column)) & 1; }
};

// Code page 437 (bytes 20 to FF) and the replacement character, by character.
extern const std::array<DotGlyph, 225> kDotGlyphs;

// The glyph of `character`; a character outside the set gets the replacement's.
const DotGlyph& FindDotGlyph(char32_t character);

}  // namespace listovane::preview
