#include "run/linux_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/io_error.h"
#include "platform/output_commit.h"
#include "platform/output_file.h"
#include "platform/run_files.h"
#include "run/questions.h"
#include "run/run.h"
#include "run/setup.h"

namespace listovane {

namespace {

constexpr std::string_view kDefaultExtension = ".PAS";
constexpr std::string_view kStandardOutputName = "standard output";

// Holds one source's printer stream until its run has succeeded: only then does it
// join the stream of the whole command.
class Spool : public TextSink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Standard output as it was inherited, written in place (a file opened for appending
// stays so).
class StandardOutputSink : public TextSink {
 public:
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw IoError::FromErrno("cannot write", std::string(kStandardOutputName));
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
  }
};

// The offset just past the last "/" of a host path; 0 when it holds none.
size_t NameStart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The listing's and the copy's names for a source's name: its stem, up to and including
// its last ".", followed by "txt" and "pxs".
void DeriveHostNames(std::string_view name, Settings& settings) {
  const size_t dot = name.rfind('.');
  const std::string stem(dot == std::string_view::npos ? std::string_view()
                                                       : name.substr(0, dot + 1));
  settings.listing_name = stem + "txt";
  settings.copy_name = stem + "pxs";
}

// Adds a part to the line that says where a source's outputs went.
void AddPart(std::string& report, const std::string& part) {
  if (!report.empty()) report += ", ";
  report += part;
}

class CommandRun {
 public:
  CommandRun(const LinuxOptions& options, const HostSettings& settings, HostPlatform& host,
             const PdfRenderer& render_pdf)
      : options_(options),
        settings_(settings),
        host_(host),
        base_(host.platform({})),
        render_pdf_(render_pdf),
        answers_(options.unit == UnitIndexing::kFromMarker ? 'N' : kEnterKey) {}

  int Run(const std::string& output_dir) {
    output_dir_ = output_dir;
    const bool printing = !options_.listing && !options_.pdf && options_.profile != 0;
    // The printer and the PDF are outputs of every source's run: none of them may be
    // one of these files.
    if (printing) {
      printer_ = MakePrinter(settings_, final_files_);
      if (!settings_.printer_command) {
        host_.run_files().AddOutput(FileRole::kPrinter, settings_.printer_path,
                                    IdentityOf(settings_.printer_path));
      }
    }
    if (options_.pdf && *options_.pdf != "-") {
      pdf_path_ = base_.files.AbsolutePath(*options_.pdf);
      host_.run_files().AddOutput(FileRole::kPdf, pdf_path_, IdentityOf(pdf_path_));
    }
    for (const std::string& name : options_.files) ListOne(name);
    if (listed_ > 0) CommitCommandOutputs();
    return failed_ ? kExitFailure : kExitDone;
  }

 private:
  void ListOne(const std::string& name) {
    host_.run_files().BeginSource(name);
    Spool spool;
    std::string report;
    try {
      if (!base_.files.EnterDirectory(settings_.start_directory)) {
        throw IoError("cannot return to directory", settings_.start_directory,
                      "it cannot be entered");
      }
      SetupResult setup;
      setup.source = OpenSource(name, setup.settings);
      if (!setup.source) {
        failed_ = true;
        return;
      }
      report = Report(setup.settings);
      const Platform platform = host_.platform({}, spool);
      ListSource(platform, std::move(setup), settings_.start_directory, answers_);
    } catch (const std::exception& error) {
      base_.console.ReportError(error.what());
      failed_ = true;
      return;
    }
    ++listed_;
    if (printer_ && Printed(spool.bytes())) AddPart(report, "printed to " + PrinterName());
    if (options_.pdf) {
      AddPart(report,
              "sheets in " + (pdf_path_.empty() ? std::string(kStandardOutputName) : pdf_path_));
      streams_.push_back(std::move(spool.bytes()));
    }
    if (!report.empty()) base_.console.WriteLine(name + ": " + report);
  }

  // Opens the source that `name` names from the start directory, taken whole (".PAS"
  // added to a name without "." after its last "/"), and makes its directory current,
  // so that the listing and copy lie beside it; or reports why it cannot be opened.
  std::unique_ptr<TextReader> OpenSource(const std::string& name, Settings& settings) {
    std::string path = name;
    if (path.find('.', NameStart(path)) == std::string::npos) path += kDefaultExtension;
    AccessFailure failure;
    auto bytes = base_.files.OpenRead(path, FileRole::kSource, failure);
    const size_t start = NameStart(path);
    if (bytes && start > 0 && !base_.files.EnterDirectory(path.substr(0, start), failure)) {
      bytes.reset();
    }
    if (!bytes) {
      base_.console.ReportError("cannot open " + failure.path + ": " + failure.reason);
      return nullptr;
    }
    settings.source_name = path.substr(start);
    DeriveHostNames(settings.source_name, settings);
    if (!output_dir_.empty()) {
      settings.listing_name = output_dir_ + "/" + settings.listing_name;
      settings.copy_name = output_dir_ + "/" + settings.copy_name;
    }
    settings.printer_choice = options_.profile;
    // As on the DOS command line, profile 0 writes no listing file either.
    settings.channel = options_.listing && options_.profile != 0 ? OutputChannel::kListingFile
                                                                 : OutputChannel::kPrinter;
    settings.copy_mode = options_.copy_mode;
    settings.highlight_globals_before_main = options_.highlight_globals_before_main;
    return std::make_unique<TextReader>(std::move(bytes));
  }

  // Where the listing and the copy of a source go, before its run begins.
  std::string Report(const Settings& settings) {
    std::string report;
    if (settings.channel == OutputChannel::kListingFile) {
      report = "listing " + base_.files.AbsolutePath(settings.listing_name);
    }
    if (settings.copy_mode != CopyMode::kNone) {
      AddPart(report, "copy " + base_.files.AbsolutePath(settings.copy_name));
    }
    return report;
  }

  // Sends a listed source's printer stream on to the printer of the command; a printer
  // that fails is reported and takes no more.
  bool Printed(const std::string& stream) {
    try {
      printer_->Write(stream);
      return true;
    } catch (const IoError& error) {
      base_.console.ReportError(error.what());
      failed_ = true;
      printer_.reset();
      return false;
    }
  }

  std::string PrinterName() {
    return settings_.printer_command ? settings_.PrinterName()
                                     : base_.files.AbsolutePath(settings_.printer_path);
  }

  // The printer and the PDF, unless one of them turned out to be a file of a source's
  // run: then it is not written at all (the collision has been reported).
  void CommitCommandOutputs() {
    if (host_.run_files().Refused(FileRole::kPrinter)) {
      printer_.reset();
      failed_ = true;
    }
    try {
      if (printer_) CommitOutputs({printer_.get()});
      if (options_.pdf && !host_.run_files().Refused(FileRole::kPdf)) WritePdf();
    } catch (const std::exception& error) {
      base_.console.ReportError(error.what());
      failed_ = true;
    }
  }

  void WritePdf() {
    if (pdf_path_.empty()) {
      StandardOutputSink out;
      render_pdf_(std::move(streams_), out);
      return;
    }
    OutputFile out(pdf_path_, FileRole::kPdf, final_files_, /*lazy=*/false);
    render_pdf_(std::move(streams_), out);
    CommitOutputs({&out});
  }

  const LinuxOptions& options_;
  const HostSettings& settings_;
  HostPlatform& host_;
  Platform base_;
  const PdfRenderer& render_pdf_;
  SettledAnswers answers_;
  std::string output_dir_;  // absolute; empty: beside each source
  // The outputs of the whole command, checked against every source's files through
  // the run's RunFiles when the command begins, and opened with a RunFiles of their own.
  RunFiles final_files_;
  std::unique_ptr<TextSink> printer_;  // null when nothing is printed, or it failed
  std::string pdf_path_;               // absolute; empty for standard output
  std::vector<std::string> streams_;   // of the sources listed, for the PDF
  int listed_ = 0;
  bool failed_ = false;
};

}  // namespace

int RunLinuxCommandLine(const LinuxOptions& options, HostSettings settings,
                        const PdfRenderer& render_pdf) {
  std::string output_dir;
  if (!options.output_dir.empty()) {
    output_dir = options.output_dir[0] == '/' ? options.output_dir
                                              : settings.start_directory + "/" + options.output_dir;
    struct stat st;
    if (::stat(output_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      const std::string why =
          ::stat(output_dir.c_str(), &st) != 0 ? std::strerror(errno) : "not a directory";
      std::fprintf(stderr, "%s\n",
                   UsageErrorLine("output directory " + options.output_dir + ": " + why).c_str());
      return kExitUsage;
    }
  }
  if (options.printer) settings.SetPrinter(*options.printer);
  if (options.any_case) settings.keywords = KeywordCase::kAnyCase;
  if (options.quiet) {
    settings.console = ConsoleRoute::kNowhere;
  } else if (options.pdf && *options.pdf == "-") {
    settings.console = ConsoleRoute::kStandardError;
  }
  HostPlatform host(settings);
  CommandRun run(options, settings, host, render_pdf);
  if (!output_dir.empty()) output_dir = host.platform({}).files.AbsolutePath(output_dir);
  return run.Run(output_dir);
}

}  // namespace listovane
