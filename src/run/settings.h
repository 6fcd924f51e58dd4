// What setup settles for a run: the source and the names made from it, the directory
// it lies in, the printer choice, the copy mode and the global flag. Setup returns it
// as a value; the run reads it and never changes it afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "printer/output_channel.h"

namespace listovane {

// The comments the copy goes without. kNone writes no copy: setup gives it for 0 and
// for every number above 3.
enum class CopyMode : uint8_t {
  kNone,
  kWithoutParenComments,  // 1: without "(* *)" comments
  kWithoutBraceComments,  // 2: without "{ }" comments
  kWithoutComments,       // 3: without both
};

struct Settings {
  // Paths and names are whole: as typed or given and as derived, never cut.
  std::string source_name;
  std::string copy_name;
  std::string listing_name;
  std::string source_directory;  // as typed or given; empty for the current directory
  int printer_choice = 1;        // the profile asked for: 0 for none, else 1 to 32768
  OutputChannel channel = OutputChannel::kPrinter;
  CopyMode copy_mode = CopyMode::kNone;
  // Global names are highlighted in the declaration part too, not only in the main program.
  bool highlight_globals_before_main = true;
};

}  // namespace listovane
