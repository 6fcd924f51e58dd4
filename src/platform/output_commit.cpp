#include "platform/output_commit.h"

#include "platform/signal_cleanup.h"

namespace listovane {

void CommitOutputs(std::initializer_list<TextSink*> outputs) {
  // Every buffered byte is written out first: a file that fails now fails before a
  // printer command has been waited for, and so before its job can have printed.
  for (TextSink* output : outputs) {
    if (output) output->Flush();
  }
  for (TextSink* output : outputs) {
    if (output) output->Finish();
  }
  const TerminatingSignalsHeld held;
  for (TextSink* output : outputs) {
    if (output) output->Commit();
  }
}

}  // namespace listovane
