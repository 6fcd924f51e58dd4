// The banner and the settling of the run's inputs: the source file, the printer
// choice, the copy mode and the global flag, from the command line or from questions.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/text_reader.h"
#include "run/settings.h"

namespace listovane {

void ShowTitle(Console& console);

// A path cut into its directory, when it has one, and its file name.
struct PathParts {
  std::optional<std::string> directory;
  std::string name;
};

// Cuts a path into its directory and its file name. Nothing is cut away: paths and
// names are whole.
PathParts SplitPath(std::string_view path);

// The copy mode that setup's number `number` names.
CopyMode CopyModeOf(long number);

// Appends ".PAS" to a name without "." after its last "/" or "\".
void AddDefaultExtension(std::string& name);

// The names of the copy and the listing file of a source.
struct OutputNames {
  std::string copy_name;
  std::string listing_name;
};

// The listing and copy names: the stem, up to and including the last "." after the
// name's last "/" or "\", followed by "txt" and "pxs".
OutputNames DeriveNames(std::string_view source_name);

// The settings and the opened source file, or no source when the user gave up (an
// empty answer).
struct SetupResult {
  Settings settings;
  std::unique_ptr<TextReader> source;
};

// Settles the run's settings from `arguments`, or from questions when there are none,
// and opens the source with its directory made current (a relative one from
// `start_directory`, a host path), and then the directory that a name answer holds
// ("sub\CALC"), where the outputs go. Each failed attempt is reported on the console's
// error channel. Throws IoError when input ends where a file name is asked for again.
SetupResult RunSetup(const std::vector<std::string>& arguments, const std::string& start_directory,
                     Console& console, Keyboard& keyboard, FileSystem& files);

}  // namespace listovane
