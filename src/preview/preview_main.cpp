// listovane-preview: shows the sheets a printer stream of listovane would print,
// as HTML, as PDF or on the terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "preview/ansi_writer.h"
#include "preview/file_io.h"
#include "preview/font_check.h"
#include "preview/html_writer.h"
#include "preview/interpreter.h"
#include "preview/options.h"
#include "preview/output_conflicts.h"
#include "preview/pdf_writer.h"
#include "preview/preview_error.h"
#include "preview/sheet_layout.h"
#include "preview/sheet_outputs.h"
#include "preview/stream_reader.h"
#include "text/version.h"

namespace {

using namespace listovane::preview;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The package that installs the default font on Debian and Ubuntu.
constexpr const char* kDefaultFontPackage = "fonts-dejavu-core";

// A mistake on the command line found after it was read: the program ends as for a
// usage mistake.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The PDF's font, when one is needed or named: a named family that is not there or
// not monospaced is a usage mistake, a missing default font a failure to write.
void CheckFont(const Options& options) {
  if (!PdfSupported() || (options.pdf.empty() && options.font.empty())) return;
  const std::string family = options.font.empty() ? kDefaultFontFamily : options.font;
  const FontLookup lookup = LookUpFont(family);
  if (lookup.match == FontMatch::kMonospaced) return;
  if (options.font.empty()) {
    throw PreviewError("cannot write", options.pdf,
                       "the font " + family + " is not installed (install the package " +
                           kDefaultFontPackage + ")");
  }
  std::string error = "--font " + family + ": ";
  if (lookup.match == FontMatch::kProportional) {
    error += "not a monospaced font";
  } else {
    error +=
        "no such font" +
        (lookup.matched_family.empty() ? "" : " (the nearest is " + lookup.matched_family + ")");
  }
  error += lookup.monospaced_families.empty()
               ? "; no monospaced font is installed (install the package " +
                     std::string(kDefaultFontPackage) + ")"
               : "; the monospaced fonts installed: " + Listed(lookup.monospaced_families);
  throw UsageError(error);
}

// The name the HTML and PDF carry as their title: the input's file name.
std::string TitleOf(const std::string& path) {
  // "/spool/a.lpt" gives "a.lpt"; a path without a slash is its own title, so standard input is
  // titled "-".
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Preview(const Options& options) {
  if (!options.pdf.empty() && !PdfSupported()) {
    throw PreviewError("cannot write", options.pdf,
                       "this build has no PDF support (cairo was not found when it was built)");
  }
  const std::string input =
      options.input.empty() ? DefaultInput(std::getenv("LISTOVANE_PRINTER")) : options.input;
  if (options.input.empty() && input.starts_with("|")) {
    throw PreviewError("cannot read the printer", input,
                       "it is a command, not a file; name the file to preview");
  }
  const std::string conflict = OutputConflict(options, input);
  if (!conflict.empty()) throw UsageError(conflict);
  CheckFont(options);
  InputFile file(input, input == "-" ? "standard input" : input);
  StreamReader in([&file](char* buffer, size_t size) { return file.Read(buffer, size); });
  // The first read comes before any output is made, so that an input that cannot be
  // read leaves every output as it was.
  const CommandSet set = options.command_set.value_or(
      RecognizeCommandSet(in.Peek(kSetupStringBytes)).value_or(CommandSet::kEpsonFx));
  const std::string title = TitleOf(input);
  SheetOutputs outputs;
  std::optional<HtmlWriter> html;
  if (!options.html.empty()) outputs.Add(html.emplace(options.html, title, options.look));
  std::optional<PdfWriter> pdf;
  if (!options.pdf.empty()) {
    PdfSettings settings;
    settings.title = title;
    if (!options.font.empty()) settings.font_family = options.font;
    settings.creation_date = CreationDate(std::getenv("SOURCE_DATE_EPOCH"));
    settings.look = options.look;
    settings.paper = options.paper.value_or(Paper::kLetter);
    settings.pages_follow_forms = !options.paper.has_value();
    outputs.Add(pdf.emplace(options.pdf, settings));
  }
  std::optional<AnsiWriter> ansi;
  if (options.ansi) {
    outputs.Add(ansi.emplace(stdout, AnsiSettingsFor(isatty(STDOUT_FILENO) == 1, options.color,
                                                     std::getenv("NO_COLOR"))));
  }
  // Each sheet is drawn by every output as soon as it is laid out, and then dropped.
  SheetLayout layout(options.top_of_form, outputs);
  Interpret(in, set, options.encoding, layout);
  layout.Finish();
  if (html) html->Finish();
  if (pdf) pdf->Finish();
  if (ansi) ansi->Finish();
  // Only a run that read and drew everything gives the files their places, together:
  // a failure before leaves every earlier file as it was.
  CommitFiles(html ? &html->file() : nullptr, pdf ? pdf->file() : nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "listovane-preview: %s\n%s\n", parsed.error.c_str(), kUsage);
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::printf("%s\n\n%s", kUsage, kHelp);
    return 0;
  }
  if (parsed.options->version) {
    std::printf("listovane-preview %s\n", std::string(listovane::kVersion).c_str());
    return 0;
  }
  int code = 0;
  try {
    code = Preview(*parsed.options);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "listovane-preview: %s\n%s\n", error.what(), kUsage);
    code = kExitUsage;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "listovane-preview: %s\n", error.what());
    code = kExitFailure;
  }
  ReleasePdfResources();
  return code;
}
