// The page model of the preview: the sheets a printer stream produces, as runs of
// styled text placed on the 120-per-inch grid and on numbered lines. It holds no
// drawing; the HTML, PDF and terminal back ends each read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listovane::preview {

// 120 positions per inch are an exact grid for every cell width the printers use.
constexpr int kPositionsPerInch = 120;
constexpr int kLinesPerInch = 6;                                     // line spacing 1/6 in
constexpr int kSheetWidth = 1020;                                    // 8.5 in
constexpr int kPrintAreaWidth = 8 * kPositionsPerInch;               // 8.0 in: 80 columns at 10 cpi
constexpr int kPrintAreaLeft = (kSheetWidth - kPrintAreaWidth) / 2;  // carriage column 0
constexpr int kDefaultFormLines = 66;                                // 11 in

enum class Pitch : uint8_t { kPica, kElite, kCondensed };

// Width of one character cell of `pitch`, in 1/120 in: 10, 12 and 17.14 cpi.
constexpr int PitchCell(Pitch pitch) {
  switch (pitch) {
    case Pitch::kElite:
      return 10;
    case Pitch::kCondensed:
      return 7;
    case Pitch::kPica:
      break;
  }
  return 12;
}

struct Style {
  bool emphasized = false;     // each dot printed again half a dot to the right
  bool double_strike = false;  // the line printed a second time a fraction lower
  bool italic = false;
  bool underline = false;     // under the whole cell, spaces included
  bool double_width = false;  // the cell is twice the pitch's width

  bool operator==(const Style&) const = default;
};

// Characters printed side by side in one pitch and style. Invariant: the i-th
// character's cell begins at x + i * cell.
struct Run {
  int line = 0;   // line of the page, counted from 0 at the top of form
  int x = 0;      // left edge of the first cell, in 1/120 in from carriage column 0
  int cell = 12;  // width of one cell in 1/120 in, double width included
  Pitch pitch = Pitch::kPica;
  Style style;
  std::u32string text;  // one Unicode character per cell

  int end() const { return x + cell * static_cast<int>(text.size()); }
  // Only spaces: nothing printed but, when underlined, the underline.
  bool blank() const { return text.find_first_not_of(U' ') == std::u32string::npos; }
};

// One form of continuous paper, from one top of form to the next.
struct Page {
  int lines = kDefaultFormLines;  // form length in force when the page began
  std::vector<Run> runs;          // in the order the head printed them
};

struct Document {
  std::vector<Page> pages;
};

// Takes the pages of a stream one at a time, as the head finishes them.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void TakePage(Page&& page) = 0;
};

// The UTF-8 form of `text`.
std::string Utf8(std::u32string_view text);
void AppendUtf8(char32_t character, std::string& out);

}  // namespace listovane::preview
