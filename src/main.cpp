// listovane: lists one Pascal source file for a dot-matrix printer. The host platform
// is built here from the environment and handed to the run.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/io_error.h"
#include "run/run.h"
#include "run/usage.h"

namespace {

// --help and --version, only as the first argument, answer instead of a run.
bool AnswerAboutTheTool(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  std::string text;
  if (first == "--help") {
    text = listovane::UsageText();
  } else if (first == "--version") {
    text = listovane::VersionText();
  } else {
    return false;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace listovane;
  if (AnswerAboutTheTool(argc, argv)) return std::fflush(stdout) == 0 ? kExitDone : kExitFailure;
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
