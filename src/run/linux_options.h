// The Linux command line: options and file names read the GNU way (in any order, long
// options in full, short ones bundled, "--" ending the options), for a run that lists
// any number of files without asking anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/settings.h"

namespace listovane {

// The unit question's answer: Enter (index the routines from the start) or "N" (from
// the main-program marker on).
enum class UnitIndexing { kExternal, kFromMarker };
// How the PDF draws the characters, and the paper its sheets are placed on.
enum class SheetLook { kType, kDots };
enum class SheetPaper { kLetter, kA4 };

struct LinuxOptions {
  int profile = 1;       // 0 (nothing printed), 1 to 5, 7 to 9
  bool listing = false;  // each source's listing file instead of printing
  CopyMode copy_mode = CopyMode::kNone;
  bool highlight_globals_before_main = true;  // --globals=all
  std::string output_dir;                     // as given; empty: beside each source
  std::optional<std::string> printer;         // read as LISTOVANE_PRINTER is
  std::optional<std::string> pdf;             // "-" is standard output
  SheetLook look = SheetLook::kType;
  SheetPaper paper = SheetPaper::kLetter;
  std::string commands = "epson";  // the PDF's command set for profiles 7 to 9
  bool any_case = false;
  UnitIndexing unit = UnitIndexing::kExternal;
  bool quiet = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> files;  // host paths, as given
};

// The options, or why they cannot be read: one line for the usage error.
struct ParsedLinuxCommandLine {
  std::optional<LinuxOptions> options;
  std::string error;
};

// The one line on standard error for a usage error, with its hint to --help.
std::string UsageErrorLine(const std::string& error);

// Whether `arguments` (without the program's name) are read as the Linux command
// line: the first begins with "--" and is not exactly "--help" or "--version".
bool StartsLinuxCommandLine(const std::vector<std::string>& arguments);

// Reads the arguments. What needs the file system (that the output directory exists)
// is checked by the run, still before any file is read.
ParsedLinuxCommandLine ParseLinuxCommandLine(const std::vector<std::string>& arguments);

}  // namespace listovane
