// What setup settles for a run: the source and the names made from it, the directory
// it lies in, the printer choice, the copy mode and the global flag. Setup returns it
// as a value; the run reads it and never changes it afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace listovane {

struct Settings {
  // Paths and names are whole: as typed or given and as derived, never cut.
  std::string source_name;
  std::string copy_name;
  std::string listing_name;
  std::string source_directory;  // as typed or given; empty for the current directory
  int16_t printer_choice = 1;
  uint8_t copy_mode = 0;
  uint8_t modulate_globals = 1;
};

}  // namespace listovane
