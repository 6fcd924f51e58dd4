#include "run/copy_writer.h"

namespace listovane {

// Placeholder until the copy is built: every line is written.
void WriteCopyLine(const SourceLine& line, uint8_t&, TextSink& CopyFile) {
  CopyFile.WriteLine(line.view());
}

}  // namespace listovane
