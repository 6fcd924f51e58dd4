// The comment-free copy: one line per source line, but of a run of empty lines only
// the first two are written.
#include "run/copy_writer.h"

#include "text/line_buffer.h"

namespace listovane {

namespace {

constexpr uint8_t kBlankRunMax = 255;  // the counter stops here instead of wrapping
constexpr uint8_t kBlankLinesKept = 2;

}  // namespace

void WriteCopyLine(std::string_view line, uint8_t& blank_run, TextSink& copy_file) {
  if (line.empty()) {
    if (blank_run != kBlankRunMax) ++blank_run;
  } else {
    blank_run = 0;
  }
  if (blank_run <= kBlankLinesKept) copy_file.WriteLine(line);
}

}  // namespace listovane
