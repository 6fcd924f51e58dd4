// Writes a line of the comment-free copy, keeping at most two empty lines of a run.
#pragma once

#include <cstdint>

#include "platform/sink.h"
#include "text/bounded.h"

namespace listovane {

void WriteCopyLine(const SourceLine& line, uint8_t& BlankRun, TextSink& CopyFile);

}  // namespace listovane
