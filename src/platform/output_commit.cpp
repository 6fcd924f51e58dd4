#include "platform/output_commit.h"

#include <vector>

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
  std::vector<TextSink*> placed;
  try {
    for (TextSink* output : outputs) {
      if (!output) continue;
      output->TakePlace();
      placed.push_back(output);
    }
    for (TextSink* output : placed) output->CopyIntoPlace();
  } catch (...) {
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) (*it)->GiveBackPlace();
    throw;
  }
  for (TextSink* output : placed) output->Commit();
}

}  // namespace listovane
