// The texts of --help and --version: how the tool is called, what it reads and writes,
// and how it ends.
#pragma once

#include <string>
#include <string_view>

#include "text/version.h"

namespace listovane {

// The usage, lines ending with LF: the parameters, the settings, the files written and
// the exit codes, in 30 lines or fewer of at most 80 columns.
std::string_view UsageText();

// "listovane VERSION" and a line end.
std::string VersionText();

}  // namespace listovane
