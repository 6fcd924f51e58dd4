// Reads a printer command file "CMDprnt7.lst" to "CMDprnt9.lst" from the start
// directory: 13 printer codes and the two set-up strings, one per line, with "#nn"
// for character codes and "{" starting a comment.
#pragma once

#include <cstdint>

#include "printer/printer_codes.h"
#include "printer/profiles.h"
#include "text/bounded.h"

namespace listovane {

// Throws IoError when the file is missing or unreadable or the start directory
// cannot be entered.
void LoadCommandFile(int16_t choice, PrinterCodes& codes, SetupString& init_string,
                     SetupString& tab_string, const SelectionContext& context);

}  // namespace listovane
