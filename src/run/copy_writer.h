// Writes a line of the comment-free copy, keeping at most two empty lines of a run.
// Inline: it runs once a line, most often for a line copied as it is.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sink.h"

namespace listovane {

// Writes `line` and CR LF unless it is the third or a later empty line in a row;
// blank_run counts the empty lines met in a row and stops at 255.
inline void WriteCopyLine(std::string_view line, uint8_t& blank_run, TextSink& copy_file) {
  constexpr uint8_t kBlankRunMax = 255;  // the counter stops here instead of wrapping
  constexpr uint8_t kBlankLinesKept = 2;
  if (line.empty()) {
    if (blank_run != kBlankRunMax) ++blank_run;
  } else {
    blank_run = 0;
  }
  if (blank_run <= kBlankLinesKept) copy_file.WriteLine(line);
}

}  // namespace listovane
