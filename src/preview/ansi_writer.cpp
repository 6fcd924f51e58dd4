// Sheets rendered to terminal lines. Emphasized is bold, double-strike cyan, italic
// and underline as themselves, condensed faint; double width uses the full-width
// forms, two columns a character. A dashed line stands for each perforation. Without
// escapes the text alone is written; without colour double-strike is unmarked.
#include "preview/ansi_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "preview/preview_error.h"

namespace listovane::preview {

namespace {

constexpr int kPicaCell = 12;
constexpr int kRuleWidth = 80;

struct Cell {
  char32_t character = U' ';
  const Run* run = nullptr;  // the run that printed it, for its attributes
  bool filler = false;       // the right half of a full-width character
};

// The replacement character shown for a control character.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastC0 = 0x1F;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1 = 0x9F;

// A character as the terminal may be given it: never one it would act on.
char32_t Shown(char32_t character) {
  return character <= kLastC0 || (character >= kDelete && character <= kLastC1) ? kReplacement
                                                                                : character;
}

std::string Attributes(const Run& run, const AnsiSettings& settings) {
  std::string sgr;
  if (!settings.escapes) return sgr;
  const auto add = [&](const char* code) {
    sgr += sgr.empty() ? "" : ";";
    sgr += code;
  };
  if (run.style.emphasized) add("1");
  if (run.pitch == Pitch::kCondensed) add("2");
  if (run.style.italic) add("3");
  if (run.style.underline) add("4");
  if (run.style.double_strike && settings.colour) add("36");
  return sgr;
}

// The full-width form of a character, for double width: ASCII 21 to 7E have one.
char32_t FullWidth(char32_t character) {
  if (character == U' ') return 0x3000;
  if (character >= 0x21 && character <= 0x7E) return character - 0x21 + 0xFF01;
  return 0;
}

void Place(const Run& run, std::vector<Cell>& row) {
  size_t column = std::max(static_cast<size_t>(run.x / kPicaCell), row.size());
  // Text printed again over earlier text (a carriage return, a backspace) is set
  // after it rather than over it.
  for (const char32_t character : run.text) {
    const char32_t wide = run.style.double_width ? FullWidth(character) : 0;
    const size_t width = run.style.double_width ? 2 : 1;
    if (row.size() < column + width) row.resize(column + width);
    row[column] = Cell{wide != 0 ? wide : character, &run, false};
    if (width == 2) row[column + 1] = Cell{U' ', &run, wide != 0};
    column += width;
  }
}

void AppendRow(const std::vector<Cell>& row, const AnsiSettings& settings, std::string& out) {
  const auto attributes = [&](const Cell& cell) {
    return cell.run != nullptr ? Attributes(*cell.run, settings) : "";
  };
  size_t end = row.size();
  while (end > 0 && row[end - 1].character == U' ' && attributes(row[end - 1]).empty()) --end;
  std::string current;
  for (size_t i = 0; i < end; ++i) {
    const std::string wanted = attributes(row[i]);
    if (wanted != current) {
      out += "\x1B[0" + (wanted.empty() ? "" : ";" + wanted) + "m";
      current = wanted;
    }
    if (!row[i].filler) AppendUtf8(Shown(row[i].character), out);
  }
  if (!current.empty()) out += "\x1B[0m";
  out += "\n";
}

}  // namespace

AnsiSettings AnsiSettingsFor(bool terminal, bool forced, const char* no_color) {
  return AnsiSettings{terminal || forced, no_color == nullptr || *no_color == '\0'};
}

void AppendAnsiSheet(const Sheet& sheet, int number, const AnsiSettings& settings,
                     std::string& out) {
  if (number > 1) {
    const std::string label = " page " + std::to_string(number) + " ";
    const std::string rule =
        std::string(4, '-') + label + std::string(kRuleWidth - 4 - label.size(), '-');
    out += settings.escapes ? "\x1B[2m" + rule + "\x1B[0m\n" : rule + "\n";
  }
  // The terminal line nearest to each run's line, for a top of form that is not a
  // whole number of lines below the sheet's edge.
  const auto row = [](const PlacedRun& placed) {
    return (placed.top + kPositionsPerLine / 2) / kPositionsPerLine;
  };
  int last_row = -1;
  for (const PlacedRun& placed : sheet.runs) last_row = std::max(last_row, row(placed));
  std::vector<std::vector<const Run*>> rows(static_cast<size_t>(last_row + 1));
  for (const PlacedRun& placed : sheet.runs) rows[row(placed)].push_back(&placed.run);
  for (std::vector<const Run*>& runs : rows) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run* left, const Run* right) { return left->x < right->x; });
    std::vector<Cell> row_cells;
    for (const Run* run : runs) Place(*run, row_cells);
    AppendRow(row_cells, settings, out);
  }
}

std::string RenderAnsi(const std::vector<Sheet>& sheets, const AnsiSettings& settings) {
  std::string out;
  int number = 0;
  for (const Sheet& sheet : sheets) AppendAnsiSheet(sheet, ++number, settings, out);
  return out;
}

void AnsiWriter::TakeSheet(const Sheet& sheet) {
  std::string text;
  AppendAnsiSheet(sheet, ++number_, settings_, text);
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
    throw PreviewError("cannot write", "standard output", std::strerror(errno));
  }
}

void AnsiWriter::Finish() {
  if (std::fflush(out_) != 0) {
    throw PreviewError("cannot write", "standard output", std::strerror(errno));
  }
}

}  // namespace listovane::preview
