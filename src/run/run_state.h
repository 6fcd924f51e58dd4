// What the run keeps from its start to its end, with its start values: the settings,
// the printer set-up, the line counter and the routine index that the declaration pass
// fills for the listing pass and the index. Each stage of the listing pass owns its own
// state (see ListingPass).
#pragma once

#include <cstdint>
#include <string>

#include "index/routine_index.h"
#include "printer/output_channel.h"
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

  // Counts the lines of both passes; 64 bits, so files of any length are listed.
  int64_t line_counter = 0;

  RoutineIndex routines;
  char stop_key = 0;

  bool printing() const { return printer_choice != 0; }
};

}  // namespace listovane
