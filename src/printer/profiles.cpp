#include "printer/profiles.h"

namespace listovane {

// Placeholder until the profiles are built: codes stay empty, nothing is sent.
int16_t SelectPrinter(int16_t choice, PrinterCodes&, TextSink&, const SelectionContext&) {
  return choice;
}

}  // namespace listovane
