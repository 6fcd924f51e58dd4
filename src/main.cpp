// listovane: lists one Pascal source file for a dot-matrix printer. The host platform
// is built here from the environment and handed to the run.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_output.h"
#include "platform/host.h"
#include "platform/io_error.h"
#include "platform/signal_cleanup.h"
#include "platform/standard_streams.h"
#include "run/linux_options.h"
#include "run/linux_run.h"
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

// Writes `text` to standard output; the exit code of a run that did only that.
int Answer(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? listovane::kExitDone : listovane::kExitFailure;
}

// The Linux command line: a usage error ends the run before anything else.
int LinuxCommandLine(const std::vector<std::string>& arguments) {
  using namespace listovane;
  const ParsedLinuxCommandLine parsed = ParseLinuxCommandLine(arguments);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", UsageErrorLine(parsed.error).c_str());
    return kExitUsage;
  }
  const LinuxOptions& options = *parsed.options;
  if (options.help) return Answer(UsageText());
  if (options.version) return Answer(VersionText());
  // The PDF module is loaded only for a run that writes a PDF, and before anything is
  // listed: without it the run does nothing.
  PdfModuleLoad pdf;
  if (options.pdf) {
    pdf = LoadPdfModule();
    if (pdf.module == nullptr) {
      std::fprintf(stderr, "listovane: cannot write %s: %s\n",
                   *options.pdf == "-" ? "standard output" : options.pdf->c_str(),
                   pdf.error.c_str());
      return kExitFailure;
    }
  }
  InstallSignalHandlers();
  int code = kExitFailure;
  try {
    PdfRenderer render_pdf;
    if (pdf.module != nullptr) render_pdf = MakePdfRenderer(*pdf.module, options);
    code = RunLinuxCommandLine(options, HostSettings::FromEnvironment(), render_pdf);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: %s\n", error.what());
  }
  if (pdf.module != nullptr) ReleasePdfRenderer(*pdf.module);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace listovane;
  if (!OpenClosedStandardStreams()) {
    std::perror("listovane: cannot open /dev/null");
    return kExitFailure;
  }
  if (AnswerAboutTheTool(argc, argv)) return std::fflush(stdout) == 0 ? kExitDone : kExitFailure;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (StartsLinuxCommandLine(arguments)) return LinuxCommandLine(arguments);
  InstallSignalHandlers();
  try {
    // An output not committed when the platform goes (a failure) removes what it wrote
    // under a temporary name, before the report is written.
    HostPlatform host(HostSettings::FromEnvironment());
    Platform platform = host.platform(arguments);
    return Run(platform);
  } catch (const IoError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: %s\n", error.what());
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: cannot run: out of memory\n");
    return kExitFailure;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane: %s\n", error.what());
    return kExitFailure;
  }
}
