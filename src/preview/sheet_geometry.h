// How the drawing back ends lay the sheets out: the two looks, points per grid step
// and per line, the type size, and where the type look's underline and second
// strike fall.
#pragma once

#include "preview/sheet_layout.h"

namespace listovane::preview {

// How the HTML and PDF back ends draw the characters: in a type face, or as the
// dots the pins strike.
enum class Look : uint8_t { kType, kDots };

constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerPosition = kPointsPerInch / kPositionsPerInch;  // 0.6
constexpr double kPointsPerLine = kPointsPerInch / kLinesPerInch;          // 12
// 10-point type puts the capitals near the 7 dots of a 9-pin character.
constexpr double kFontSize = 10.0;
constexpr double kBaseline = 9.5;       // below the top of the line
constexpr double kUnderlineTop = 10.4;  // the lowest pin's row
constexpr double kUnderlineThickness = 0.6;
constexpr double kDoubleStrikeDrop = 0.5;  // the second pass, a fraction lower

// Where carriage column 0 lies on the sheet, and a run's left edge.
constexpr double SheetX(int position) { return (kPrintAreaLeft + position) * kPointsPerPosition; }
constexpr double SheetWidthPoints() { return kSheetWidth * kPointsPerPosition; }
inline double SheetHeightPoints(const Sheet& sheet) { return sheet.height() * kPointsPerPosition; }
// The top of a placed run's line on its sheet.
inline double SheetY(const PlacedRun& placed) { return placed.top * kPointsPerPosition; }

}  // namespace listovane::preview
