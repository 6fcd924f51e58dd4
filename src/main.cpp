// listovane: lists one Pascal source file for a dot-matrix printer. The host platform
// is built here from the environment and handed to the run.
#include <cstdio>
#include <exception>

#include "platform/host.h"
#include "platform/io_error.h"
#include "platform/signal_cleanup.h"
#include "platform/standard_streams.h"
#include "run/run.h"

int main(int argc, char** argv) {
  using namespace listovane;
  if (!OpenClosedStandardStreams()) {
    std::perror("listovane: cannot open /dev/null");
    return kExitFailure;
  }
  InstallSignalHandlers();
  try {
    // An output not committed when the platform goes (a failure) removes what it wrote
    // under a temporary name, before the report is written.
    HostPlatform host(HostSettings::FromEnvironment());
    Platform platform = host.platform({argv + 1, argv + argc});
    return Run(platform);
  } catch (const IoError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: %s\n", error.what());
    return kExitFailure;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: %s\n", error.what());
    return kExitFailure;
  }
}
