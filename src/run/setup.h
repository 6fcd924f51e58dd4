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
#include "text/bounded.h"

namespace listovane {

void ShowTitle(Console& console);

// Cuts a path into its directory (stored into `directory` when the path has one) and
// its file name, which it returns.
FileName12 SplitPath(std::string_view path, PathText& directory);

// The listing and copy names: the stem up to and including the first "." followed by
// "txt" and "pxs".
void DeriveNames(const FileName12& SourceName, FileName12& CopyName, FileName12& ListingName);

// Fills the setup state and returns the opened source file with SourceDirectory made
// current; returns nothing when the user gave up (an empty answer).
std::unique_ptr<TextReader> RunSetup(FileName12& SourceName, FileName12& CopyName,
                                     FileName12& ListingName, PathText& SourceDirectory,
                                     int16_t& PrinterChoice, uint8_t& CopyMode,
                                     uint8_t& ModulateGlobals,
                                     const std::vector<std::string>& arguments, Console& console,
                                     Keyboard& keyboard, FileSystem& files);

}  // namespace listovane
