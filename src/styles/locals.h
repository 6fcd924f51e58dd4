// Stage 10: follows each routine through its header, its var section and its body;
// the local var section prints in the local style and its names are highlighted in
// the body.
#pragma once

#include <cstdint>

#include "index/routine_table.h"
#include "platform/console.h"
#include "printer/printer_codes.h"
#include "styles/highlight_names.h"
#include "text/bounded.h"

namespace listovane {

// LocalState values.
constexpr uint8_t kLocalStart = 0;
constexpr uint8_t kLocalBody = 7;
constexpr uint8_t kLocalHeader = 8;
constexpr uint8_t kLocalReady = 9;
constexpr uint8_t kLocalVarLine = 10;
constexpr uint8_t kLocalCollecting = 11;

void TrackLocals(int16_t& RoutinesAhead, uint8_t& LocalVarCount, uint8_t& LocalState,
                 NameTable& LocalVarTable, SourceLine& CurrentLine, const SourceLine& StrippedLine,
                 const PrinterCodes& codes, Console& console);
// The same with the highlighter of LocalVarOn and LocalVarOff, made once for the run.
void TrackLocals(int16_t& RoutinesAhead, uint8_t& LocalVarCount, uint8_t& LocalState,
                 NameTable& LocalVarTable, SourceLine& CurrentLine, const SourceLine& StrippedLine,
                 const PrinterCodes& codes, const NameHighlighter& highlighter, Console& console);

}  // namespace listovane
