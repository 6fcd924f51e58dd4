// One run of the tool, from the banner to the index: start-up, output files,
// detection, printer set-up, the declaration pass, the listing pass, the end.
#pragma once

#include <string>

#include "platform/platform.h"
#include "run/questions.h"
#include "run/setup.h"

namespace listovane {

constexpr int kExitDone = 0;     // every end the run chooses itself
constexpr int kExitFailure = 1;  // a failed file or device operation

// Returns the exit code of a run that ends by itself; throws IoError on a failed file
// or device operation, and on memory that runs out once the source is open (naming
// the source); std::bad_alloc before that.
int Run(const Platform& platform);

// The run from its output files on, for inputs already settled (`setup` holds the
// opened source): output files, detection, printer set-up, both passes and the end,
// which makes `saved_directory` current again and commits the outputs. The unit
// question and the routine-limit prompt go to `questions`. Returns and throws as Run.
int ListSource(const Platform& platform, SetupResult setup, const std::string& saved_directory,
               Questions& questions);

}  // namespace listovane
