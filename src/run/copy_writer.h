// Writes a line of the comment-free copy, keeping at most two empty lines of a run.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

// Writes `line` and CR LF unless it is the third or a later empty line in a row;
// blank_run counts the empty lines met in a row and stops at 255.
void WriteCopyLine(std::string_view line, uint8_t& blank_run, TextSink& copy_file);

}  // namespace listovane
