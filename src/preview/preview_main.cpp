// listovane-preview: shows the sheets a printer stream of listovane would print,
// as HTML, as PDF or on the terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <iterator>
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
#include "run/usage.h"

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

std::string ReadInput(const std::string& path) {
  if (path != "-") return ReadWholeFile(path);
  std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (std::cin.bad()) throw PreviewError("cannot read", "standard input", "read error");
  return bytes;
}

// The name the HTML and PDF carry as their title: the input's file name.
std::string TitleOf(const std::string& path) {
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
  const std::string stream = ReadInput(input);
  const CommandSet set =
      options.command_set.value_or(RecognizeCommandSet(stream).value_or(CommandSet::kEpsonFx));
  const Document document = Interpret(stream, set, options.encoding);
  const std::vector<Sheet> sheets = LayOutSheets(document, options.top_of_form);
  const std::string title = TitleOf(input);
  if (!options.html.empty()) {
    WriteWholeFile(options.html, RenderHtml(sheets, title, options.look));
  }
  if (!options.pdf.empty()) {
    PdfSettings settings;
    settings.title = title;
    if (!options.font.empty()) settings.font_family = options.font;
    settings.creation_date = CreationDate(std::getenv("SOURCE_DATE_EPOCH"));
    settings.look = options.look;
    settings.paper = options.paper.value_or(Paper::kLetter);
    settings.pages_follow_forms = !options.paper.has_value();
    WritePdf(sheets, options.pdf, settings);
  }
  if (options.ansi) {
    const std::string text = RenderAnsi(
        sheets,
        AnsiSettingsFor(isatty(STDOUT_FILENO) == 1, options.color, std::getenv("NO_COLOR")));
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
      throw PreviewError("cannot write", "standard output", "write error");
    }
  }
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
