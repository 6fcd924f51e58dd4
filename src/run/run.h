// One run of the tool, from the banner to the index: start-up, output files,
// detection, printer set-up, the declaration pass, the listing pass, the end.
#pragma once

#include "platform/platform.h"

namespace listovane {

constexpr int kExitDone = 0;     // every end the run chooses itself
constexpr int kExitFailure = 1;  // a failed file or device operation

// Returns the exit code of a run that ends by itself; throws IoError on a failed file
// or device operation, and on memory that runs out once the source is open (naming
// the source); std::bad_alloc before that.
int Run(const Platform& platform);

}  // namespace listovane
