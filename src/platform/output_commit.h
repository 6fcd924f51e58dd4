// The end of a run that succeeded: every output finished, then all of them given their
// places together, in the order printer, listing file, copy file.
#pragma once

#include <initializer_list>

#include "platform/sink.h"

namespace listovane {

// Flushes each output (null entries are skipped), then finishes each, then commits each
// with the terminating signals held, so that a signal cannot leave some renamed and
// others not. Throws IoError; the outputs not yet committed then abort when they are
// destroyed.
void CommitOutputs(std::initializer_list<TextSink*> outputs);

}  // namespace listovane
