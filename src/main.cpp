// listovane: lists one Pascal source file for a dot-matrix printer. The host platform
// is built here from the environment and handed to the run.
#include <cstdio>
#include <exception>

#include "platform/host.h"
#include "platform/io_error.h"
#include "run/run.h"

int main(int argc, char** argv) {
  using namespace listovane;
  try {
    HostPlatform host(HostSettings::FromEnvironment());
    Platform platform = host.platform({argv + 1, argv + argc});
    try {
      const int code = Run(platform);
      host.FinishPrinter();
      return code;
    } catch (const IoError& error) {
      host.AbortPrinter();
      throw;
    }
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
