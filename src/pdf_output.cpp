#include "pdf_output.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "preview/command_set.h"
#include "preview/options.h"
#include "preview/pdf_writer.h"
#include "preview/streams_pdf.h"

namespace listovane {

namespace {

// How the streams of `options` are read: the printer of the built-in profile, or for a
// printer command file (7 to 9) the family --commands names.
preview::CommandSet CommandsOf(const LinuxOptions& options) {
  if (const auto set = preview::ProfileCommandSet(options.profile)) return *set;
  return preview::CommandFileCommandSet(options.commands).value_or(preview::CommandSet::kEpsonFx);
}

// The PDF's title: its file's name, or the first source's when it goes to standard output.
std::string TitleOf(const LinuxOptions& options) {
  const std::string& path = *options.pdf == "-" ? options.files.front() : *options.pdf;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool PdfRendererAvailable() { return preview::PdfSupported(); }

PdfRenderer MakePdfRenderer(const LinuxOptions& options) {
  return [&options](std::vector<std::string> streams, TextSink& out) {
    std::vector<preview::PrinterStream> printed;
    printed.reserve(streams.size());
    for (std::string& stream : streams) printed.push_back({std::move(stream), CommandsOf(options)});
    preview::PdfSettings settings;
    settings.title = TitleOf(options);
    settings.creator = "listovane";
    settings.creation_date = preview::CreationDate(std::getenv("SOURCE_DATE_EPOCH"));
    settings.look = options.look == SheetLook::kDots ? preview::Look::kDots : preview::Look::kType;
    settings.paper =
        options.paper == SheetPaper::kA4 ? preview::Paper::kA4 : preview::Paper::kLetter;
    const std::string name = *options.pdf == "-" ? "standard output" : *options.pdf;
    preview::WriteStreamsPdf(
        printed, [&out](std::string_view bytes) { out.Write(bytes); }, name, settings);
    out.Flush();
  };
}

void ReleasePdfRenderer() { preview::ReleasePdfResources(); }

}  // namespace listovane
