// The five built-in printer profiles and the printer selection: fills PrinterCodes
// for the chosen printer and sends it the two set-up strings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/sink.h"
#include "printer/printer_codes.h"

namespace listovane {

// What the selection needs besides the choice: the console dialog for re-entry, and
// the files and start directory from which a printer command file is read.
struct SelectionContext {
  Console& console;
  Keyboard& keyboard;
  FileSystem& files;
  const std::string& saved_directory;
};

// Fills `codes` for the profile `choice` (0 or more) and writes the set-up strings to
// `channel`. Invalid profile numbers are asked again; the sign of a re-entered number
// is dropped. Returns the choice finally used: 0, or the accepted profile number.
int SelectPrinter(int choice, PrinterCodes& codes, TextSink& channel,
                  const SelectionContext& context);

}  // namespace listovane
