#include "printer/command_file.h"

namespace listovane {

// Placeholder until command files are read.
void LoadCommandFile(int16_t, PrinterCodes&, SetupString&, SetupString&, const SelectionContext&) {}

}  // namespace listovane
