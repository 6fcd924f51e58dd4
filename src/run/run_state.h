// What the run keeps from its start to its end: the settings, the start directory, what
// detection and the printer selection found, and what the declaration pass leaves for
// the listing pass and the end: the routine index and where the search stopped. Each
// stage of the listing pass owns its own state (see ListingPass).
#pragma once

#include <cstdint>
#include <string>

#include "index/routine_index.h"
#include "printer/printer_codes.h"
#include "run/detect_program_kind.h"
#include "run/settings.h"

namespace listovane {

struct RunState {
  Settings settings;
  std::string saved_directory;  // the start directory, a host path
  KeywordText program_keyword;

  // The printer selection: the profile finally used, 0 when nothing is printed.
  int printer_choice = 0;
  PrinterCodes codes;

  RoutineIndex routines;
  // The line counter where the declaration pass stopped, as its report gives it: the
  // listing's declaration part ends at that line. 64 bits, so files of any length count.
  int64_t declaration_end = 0;
};

}  // namespace listovane
