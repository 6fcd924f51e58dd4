// Outputs that would destroy what the preview reads or writes: an output that is the
// input file, two outputs that are one file, two that both go to standard output.
// Checked before anything is read or written.
#pragma once

#include <string>

#include "preview/options.h"

namespace listovane::preview {

// What is wrong with the outputs `options` names for reading `input` ("-" standard
// input), or empty when nothing is. Two names are one file when they name the same
// regular file (the same device and inode) or, for a file that does not exist yet,
// the same name in the same directory; devices, pipes and terminals are never taken
// for one another. Standard input and output count by the file they are open on.
std::string OutputConflict(const Options& options, const std::string& input);

}  // namespace listovane::preview
