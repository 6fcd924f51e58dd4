// The dot look's glyphs as bitmaps: a capital, a descender, a box corner that joins
// its neighbours, the extra passes of emphasized and double-strike, the slant of
// italic, the underline, and the widths of the pitches.
#include "preview/dot_strikes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "preview/dot_glyphs.h"
#include "preview/text_encoding.h"

namespace listovane::preview {
namespace {

constexpr GlyphShape kPica{};

// The dots of every pass as rows of text: a column per 1/120 in, and `sub_rows`
// text rows per pin row (3 shows double-strike's drop of a third of a row). "#"
// is a dot, "." none.
std::vector<std::string> Bitmap(char32_t character, const Style& style,
                                const GlyphShape& shape = kPica, int sub_rows = 1) {
  std::vector<Dot> dots;
  for (const Dot& pass : Passes(style)) {
    for (const Dot& dot : CellDots(character, shape, style.underline)) {
      dots.push_back({dot.x + pass.x, dot.y + pass.y});
    }
  }
  const int width = shape.cell + 1;
  std::vector<std::string> rows(static_cast<size_t>(kGlyphRows) * sub_rows,
                                std::string(width, '.'));
  for (const Dot& dot : dots) {
    const double column = std::round(dot.x);
    const double row = dot.y * sub_rows;
    EXPECT_NEAR(row, std::round(row), 1e-9);
    rows.at(static_cast<size_t>(std::round(row))).at(static_cast<size_t>(column)) = '#';
  }
  return rows;
}

using Rows = std::vector<std::string>;

TEST(DotGlyphs, ACapitalFillsTheSevenUpperRows) {
  EXPECT_EQ(Bitmap(U'A', {}), (Rows{
                                  "....#........",
                                  "..#...#......",
                                  "#.......#....",
                                  "#.......#....",
                                  "#.#.#.#.#....",
                                  "#.......#....",
                                  "#.......#....",
                                  ".............",
                                  ".............",
                              }));
}

TEST(DotGlyphs, DescenderInTheTwoLowestRows) {
  EXPECT_EQ(Bitmap(U'g', {}), (Rows{
                                  ".............",
                                  ".............",
                                  "..#.#.#.#....",
                                  "#.......#....",
                                  "#.......#....",
                                  "..#.#.#.#....",
                                  "........#....",
                                  "#.......#....",
                                  "..#.#.#......",
                              }));
}

TEST(DotGlyphs, BoxCornerReachesTheCellsEdges) {
  // Code page 437's DA: its arm ends one full dot short of the cell's right edge,
  // where the next cell's first dot follows at the same spacing; its stem goes down
  // to the lowest pin.
  EXPECT_EQ(Bitmap(Cp437Character(0xDA), {}), (Rows{
                                                  ".............",
                                                  ".............",
                                                  ".............",
                                                  ".............",
                                                  "....#.#.#.#..",
                                                  "....#........",
                                                  "....#........",
                                                  "....#........",
                                                  "....#........",
                                              }));
  EXPECT_TRUE(FindDotGlyph(Cp437Character(0xC4)).Dot(4, 0));  // ─ begins at the left edge
}

TEST(DotGlyphs, EmphasizedStrikesEachDotAgainHalfADotRight) {
  Style emphasized;
  emphasized.emphasized = true;
  EXPECT_EQ(Bitmap(U'T', emphasized), (Rows{
                                          "##########...",
                                          "....##.......",
                                          "....##.......",
                                          "....##.......",
                                          "....##.......",
                                          "....##.......",
                                          "....##.......",
                                          ".............",
                                          ".............",
                                      }));
}

TEST(DotGlyphs, DoubleStrikeStrikesEachDotAgainAThirdOfARowLower) {
  Style double_strike;
  double_strike.double_strike = true;
  const Rows rows = Bitmap(U'-', double_strike, kPica, 3);
  // The bar on row 3, struck again a third of a row (1/216 in) lower.
  EXPECT_EQ(rows[9], "#.#.#.#.#....");
  EXPECT_EQ(rows[10], "#.#.#.#.#....");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string(13, '.')), 27 - 2);
  // Both: four passes.
  double_strike.emphasized = true;
  EXPECT_EQ(Passes(double_strike), (std::vector<Dot>{{0, 0}, {1, 0}, {0, 1.0 / 3}, {1, 1.0 / 3}}));
}

TEST(DotGlyphs, ItalicLeansAboveTheBaseline) {
  // Half a column a row: the top row three columns right, the baseline in place.
  const std::vector<Dot> upright = CellDots(U'l', kPica, false);
  const std::vector<Dot> italic = CellDots(U'l', GlyphShape{12, false, true}, false);
  ASSERT_EQ(upright.size(), italic.size());
  for (size_t i = 0; i < upright.size(); ++i) {
    EXPECT_DOUBLE_EQ(italic[i].x - upright[i].x, (kCapitalBaselineRow - upright[i].y) / 2);
  }
}

TEST(DotGlyphs, UnderlineIsARowOfDotsOnTheLowestPin) {
  Style underline;
  underline.underline = true;
  const Rows rows = Bitmap(U' ', underline);
  EXPECT_EQ(rows[kUnderlineRow], "#.#.#.#.#.#..");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string(13, '.')), kGlyphRows - 1);
}

TEST(DotGlyphs, PitchesSpreadTheSameColumnsOverTheirCells) {
  const auto right_most = [](const GlyphShape& shape) {
    double rightmost = 0;
    for (const Dot& dot : CellDots(U'-', shape, false)) rightmost = std::max(rightmost, dot.x);
    return rightmost;
  };
  EXPECT_DOUBLE_EQ(right_most(kPica), 8);                                     // column 8 of 12
  EXPECT_DOUBLE_EQ(right_most(GlyphShape{10, false, false}), 8 * 10 / 12.0);  // elite
  EXPECT_DOUBLE_EQ(right_most(GlyphShape{7, false, false}), 8 * 7 / 12.0);    // condensed
  // Double width: each dot twice, a full dot apart, over 24 columns.
  EXPECT_EQ(Bitmap(U'-', {}, GlyphShape{24, true, false})[3], "#.#.#.#.#.#.#.#.#.#......");
}

TEST(DotGlyphs, EveryCodePage437CharacterHasItsOwnGlyph) {
  const DotGlyph& replacement = FindDotGlyph(kReplacementCharacter);
  for (int byte = 0x21; byte <= 0xFE; ++byte) {
    const char32_t character = Cp437Character(static_cast<uint8_t>(byte));
    const DotGlyph& glyph = FindDotGlyph(character);
    EXPECT_EQ(glyph.character, character) << std::hex << byte;
    EXPECT_NE(glyph.rows, replacement.rows) << std::hex << byte;
    EXPECT_TRUE(
        std::any_of(glyph.rows.begin(), glyph.rows.end(), [](uint16_t row) { return row != 0; }))
        << std::hex << byte;
  }
  // A character outside the set is struck as the replacement.
  EXPECT_EQ(FindDotGlyph(U'\u4E00').rows, replacement.rows);
  EXPECT_TRUE(std::is_sorted(kDotGlyphs.begin(), kDotGlyphs.end(),
                             [](const DotGlyph& left, const DotGlyph& right) {
                               return left.character < right.character;
                             }));
}

}  // namespace
}  // namespace listovane::preview
