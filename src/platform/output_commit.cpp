#include "platform/output_commit.h"

#include "platform/signal_cleanup.h"

namespace listovane {

void CommitOutputs(std::initializer_list<TextSink*> outputs) {
  for (TextSink* output : outputs) {
    if (output) output->Finish();
  }
  const TerminatingSignalsHeld held;
  for (TextSink* output : outputs) {
    if (output) output->Commit();
  }
}

}  // namespace listovane
