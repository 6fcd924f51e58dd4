// The comment-free copy: one line per source line, but of a run of empty lines only
// the first two are written.
#include "run/copy_writer.h"

#include "text/line_buffer.h"

namespace listovane {

namespace {

constexpr uint8_t kBlankRunMax = 255;  // the counter stops here instead of wrapping
constexpr uint8_t kBlankLinesKept = 2;

}  // namespace

void WriteCopyLine(std::string_view line, uint8_t& BlankRun, TextSink& CopyFile) {
  if (line.empty()) {
    if (BlankRun != kBlankRunMax) ++BlankRun;
  } else {
    BlankRun = 0;
  }
  if (BlankRun <= kBlankLinesKept) CopyFile.WriteLine(line);
}

}  // namespace listovane
