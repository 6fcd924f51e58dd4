// Writes a line of the comment-free copy, keeping at most two empty lines of a run.
// Inline: it runs once a line, most often for a line copied as it is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/sink.h"
#include "text/bounded.h"

namespace listovane {

// Counts a kept line of `size` bytes into blank_run, the empty lines met in a row (it
// stops at 255), and tells whether the line is written: all but the third and later
// empty lines in a row are.
inline bool CountCopyLine(size_t size, uint8_t& blank_run) {
  constexpr uint8_t kBlankRunMax = 255;  // the counter stops here instead of wrapping
  constexpr uint8_t kBlankLinesKept = 2;
  if (size == 0) {
    if (blank_run != kBlankRunMax) ++blank_run;
  } else {
    blank_run = 0;
  }
  return blank_run <= kBlankLinesKept;
}

// Writes `line` and CR LF unless it is the third or a later empty line in a row.
inline void WriteCopyLine(std::string_view line, uint8_t& blank_run, TextSink& copy_file) {
  if (CountCopyLine(line.size(), blank_run)) copy_file.WriteLine(line);
}

// WriteCopyLine of a padded line (see text/read_slack.h) that may also be read
// SourceLine::kWholeCopy bytes from its start, such as a line in the reader's buffer:
// where the copy's buffer has room, its bytes go over in chunks, without a call, the
// first kWholeCopy of them (which hold most lines) without a test of the length.
inline void WritePaddedCopyLine(std::string_view line, uint8_t& blank_run, TextSink& copy_file) {
  if (!CountCopyLine(line.size(), blank_run)) return;
  constexpr size_t kChunk = 16;
  constexpr size_t kWholeCopy = SourceLine::kWholeCopy;
  static_assert(kReadSlack >= kChunk);
  const size_t size = line.size();
  // The chunks reach at most 15 bytes past the line, the line end 2.
  char* const to = copy_file.RoomFor(std::max(size + kChunk, kWholeCopy));
  if (to == nullptr) {
    copy_file.WriteLine(line);
    return;
  }
  const char* const from = line.data();
  std::memcpy(to, from, kWholeCopy);
  for (size_t i = kWholeCopy; i < size; i += kChunk) std::memcpy(to + i, from + i, kChunk);
  std::memcpy(to + size, TextSink::kLineEnd.data(), TextSink::kLineEnd.size());
  copy_file.Wrote(size + TextSink::kLineEnd.size());
}

}  // namespace listovane
