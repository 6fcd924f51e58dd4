// The end of a run that succeeded: every output finished, then all of them given their
// places together, in the order printer, listing file, copy file.
#pragma once

#include <initializer_list>

#include "platform/sink.h"

namespace listovane {

// Flushes each output (null entries are skipped), then finishes each, then, with the
// terminating signals held so that a signal cannot leave some in place and others not,
// has each take its place, each copy what it stages into place, and each commit. When
// one cannot take its place or copy into it, those that took theirs give them back, so
// every earlier file is as it was (but one that a failed copy may have damaged), and the
// IoError goes on; the outputs then abort when they are destroyed.
void CommitOutputs(std::initializer_list<TextSink*> outputs);

}  // namespace listovane
