// Test helper: a document as one readable line per run, so that a table of expected
// runs fails with the run that differs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/interpreter.h"
#include "preview/page_model.h"

namespace listovane::preview::testing {

// "page:line @x wCELL pitch STYLES text", e.g. "1:2 @24 w12 pica EU PROC": styles
// are E emphasized, D double-strike, I italic, U underline, W double width, "-" none.
inline std::string Describe(int page, const Run& run) {
  std::string styles;
  if (run.style.emphasized) styles += 'E';
  if (run.style.double_strike) styles += 'D';
  if (run.style.italic) styles += 'I';
  if (run.style.underline) styles += 'U';
  if (run.style.double_width) styles += 'W';
  if (styles.empty()) styles = "-";
  const char* pitch = run.pitch == Pitch::kElite       ? "elite"
                      : run.pitch == Pitch::kCondensed ? "condensed"
                                                       : "pica";
  return std::to_string(page) + ":" + std::to_string(run.line) + " @" + std::to_string(run.x) +
         " w" + std::to_string(run.cell) + " " + pitch + " " + styles + " " + Utf8(run.text);
}

inline std::vector<std::string> Describe(const Document& document) {
  std::vector<std::string> lines;
  for (size_t p = 0; p < document.pages.size(); ++p) {
    for (const Run& run : document.pages[p].runs) {
      lines.push_back(Describe(static_cast<int>(p) + 1, run));
    }
  }
  return lines;
}

inline std::vector<std::string> Runs(std::string_view bytes, CommandSet set,
                                     Encoding encoding = Encoding::kCp437) {
  return Describe(Interpret(bytes, set, encoding));
}

}  // namespace listovane::preview::testing
