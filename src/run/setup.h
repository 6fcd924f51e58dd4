// The banner and the settling of the run's inputs: the source file, the printer
// choice, the copy mode and the global flag, from the command line or from questions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/text_reader.h"

namespace listovane {

void ShowTitle(Console& console);

// Cuts a path into its directory (stored into `directory` when the path has one) and
// its file name, which it returns. Nothing is cut away: paths and names are whole.
std::string SplitPath(std::string_view path, std::string& directory);

// Appends ".PAS" to a name without "." after its last "/" or "\".
void AddDefaultExtension(std::string& name);

// The listing and copy names: the stem, up to and including the last "." after the
// name's last "/" or "\", followed by "txt" and "pxs".
void DeriveNames(std::string_view SourceName, std::string& CopyName, std::string& ListingName);

// Fills the setup state and returns the opened source file with SourceDirectory made
// current (a relative one from `start_directory`, a host path), and then the directory
// that a name answer holds ("sub\CALC"), where the outputs go; returns nothing when the
// user gave up (an empty answer). Each failed attempt is reported on the console's error
// channel. Throws IoError when input ends where a file name is asked for again.
std::unique_ptr<TextReader> RunSetup(std::string& SourceName, std::string& CopyName,
                                     std::string& ListingName, std::string& SourceDirectory,
                                     int16_t& PrinterChoice, uint8_t& CopyMode,
                                     uint8_t& ModulateGlobals,
                                     const std::vector<std::string>& arguments,
                                     const std::string& start_directory, Console& console,
                                     Keyboard& keyboard, FileSystem& files);

}  // namespace listovane
