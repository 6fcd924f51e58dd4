// Block nesting: counts the begin/end nesting of each line and prepares its annotation
// "{begin= n}" or "{end  = n}" for the output step.
#pragma once

#include <cstdint>

#include "printer/annotation_layout.h"
#include "printer/printer_codes.h"
#include "styles/block_words.h"
#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

// Owns the running depth and the annotation of the line in hand.
class NestingTracker {
 public:
  // Counts the openings and closings of `stripped_line` and sets the line's annotation
  // (none when the depth is unchanged), placed by the length of `current_line`, the line
  // as printed. Returns true when the line closes the outermost block.
  bool Track(const PrintedLine& current_line, const SourceLine& stripped_line,
             const PrinterCodes& codes);
  // The same, with the block words of `stripped_line` as found already. Inline: most
  // lines hold neither "begin" nor "end".
  bool Track(const PrintedLine& current_line, const SourceLine& stripped_line,
             const BlockWords& words, const PrinterCodes& codes) {
    annotation_.mode = AnnotationMode::kNone;
    if (words.empty(BlockWords::kBegin, BlockWords::kEnd)) return false;
    return TrackWords(current_line, stripped_line, words, codes);
  }

  int16_t nest_depth() const { return nest_depth_; }
  const LineAnnotation& annotation() const { return annotation_; }

  // For tests: the depth as if earlier lines had left it there.
  explicit NestingTracker(int16_t nest_depth = 0) : nest_depth_(nest_depth) {}

 private:
  bool TrackWords(const PrintedLine& current_line, const SourceLine& stripped_line,
                  const BlockWords& words, const PrinterCodes& codes);

  int16_t nest_depth_;  // a 16-bit counter that wraps like one
  LineAnnotation annotation_;
};

// True when the annotation has room on the printed line.
bool AnnotationFits(int limit, const PrintedLine& printed_line, const SourceLine& bare_line);

}  // namespace listovane
