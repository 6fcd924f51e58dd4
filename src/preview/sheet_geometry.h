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
// Emphasized is the bold face struck again this far to the right, so that its ink
// stands well above double-strike's as well as plain text's.
constexpr double kEmphasizedSecondStrike = 0.3;  // points

// The paper a PDF is printed on. Without one, each page is the sheet itself: 8.5 in
// wide and as long as its form.
enum class Paper : uint8_t { kLetter, kA4 };

struct PaperSize {
  double width;  // in points
  double height;
};

constexpr PaperSize PaperPoints(Paper paper) {
  constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;
  return paper == Paper::kA4 ? PaperSize{210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre}
                             : PaperSize{8.5 * kPointsPerInch, 11 * kPointsPerInch};
}

// Where carriage column 0 lies on the sheet, and a run's left edge.
constexpr double SheetX(int position) { return (kPrintAreaLeft + position) * kPointsPerPosition; }
constexpr double SheetWidthPoints() { return kSheetWidth * kPointsPerPosition; }
inline double SheetHeightPoints(const Sheet& sheet) { return sheet.height() * kPointsPerPosition; }
// The top of a placed run's line on its sheet.
inline double SheetY(const PlacedRun& placed) { return placed.top * kPointsPerPosition; }

// How a sheet is drawn on a paper: its top edge on the paper's top edge and its middle
// (the middle of the print area) on the paper's middle, at full size unless its form is
// longer than the paper, which shrinks it to the paper's height. On A4 the 8.0 in of
// the print area fit in the 8.27 in of the paper; only the blank edges of the form fall
// outside it.
struct SheetOnPaper {
  double scale = 1;
  double left = 0;  // where the sheet's left edge lies, in points from the paper's
};

inline SheetOnPaper PlaceOnPaper(const Sheet& sheet, Paper paper) {
  const PaperSize size = PaperPoints(paper);
  const double height = SheetHeightPoints(sheet);
  const double scale = height > size.height ? size.height / height : 1.0;
  return {scale, (size.width - scale * SheetWidthPoints()) / 2};
}

}  // namespace listovane::preview
