// Stages 4 and 5: global var sections ("VAR" alone on a line) print in the global style
// and their names are collected; later occurrences of those names are highlighted.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "printer/printer_codes.h"
#include "styles/highlight_names.h"
#include "text/bounded.h"

namespace listovane {

// What the global-variable stages know between lines.
struct GlobalVars {
  uint8_t in_global_vars = 0;  // 1 inside a global var section
  uint8_t global_var_count = 0;
  NameTable global_var_table{};
};

void ScanGlobalDeclarations(const SourceLine& StrippedLine, SourceLine& CurrentLine,
                            uint8_t& InGlobalVars, uint8_t& GlobalVarCount,
                            NameTable& GlobalVarTable, const PrinterCodes& codes);

void HighlightGlobals(SourceLine& CurrentLine, uint8_t InGlobalVars, uint8_t GlobalVarCount,
                      const NameTable& GlobalVarTable, const PrinterCodes& codes);
// The same with the highlighter of GlobalVarOn and GlobalVarOff, made once for the run.
void HighlightGlobals(SourceLine& CurrentLine, uint8_t InGlobalVars, uint8_t GlobalVarCount,
                      const NameTable& GlobalVarTable, const NameHighlighter& highlighter);

}  // namespace listovane
