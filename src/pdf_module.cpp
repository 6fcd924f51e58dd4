// The PDF module (listovane-pdf.so): the printer streams of a run drawn through the
// preview's interpreter, sheet layout and PDF writer, as the job asks.
#include "pdf_module.h"

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "preview/command_set.h"
#include "preview/options.h"
#include "preview/pdf_writer.h"
#include "preview/streams_pdf.h"

namespace {

using listovane::preview::CommandSet;

// Thrown by the writer of the bytes when the job's `write` says stop: the caller knows
// why, so there is nothing to report.
struct WriteStopped {};

// How the streams are read: the printer of the built-in profile, or for a printer command
// file (7 to 9) the family the job names.
CommandSet CommandsOf(const ListovanePdfJob& job) {
  if (const auto set = listovane::preview::ProfileCommandSet(job.profile)) return *set;
  return listovane::preview::CommandFileCommandSet(job.commands).value_or(CommandSet::kEpsonFx);
}

void Render(const ListovanePdfJob& job) {
  namespace preview = listovane::preview;
  std::vector<preview::PrinterStream> streams;
  streams.reserve(job.stream_count);
  const CommandSet commands = CommandsOf(job);
  for (size_t i = 0; i < job.stream_count; ++i) {
    streams.push_back({std::string_view(job.streams[i].bytes, job.streams[i].size), commands});
  }
  preview::PdfSettings settings;
  settings.title = job.title;
  settings.creator = "listovane";
  settings.creation_date = preview::CreationDate(job.time_stamp);
  settings.look = job.look == kListovanePdfDots ? preview::Look::kDots : preview::Look::kType;
  settings.paper = job.paper == kListovanePdfA4 ? preview::Paper::kA4 : preview::Paper::kLetter;
  preview::WriteStreamsPdf(
      streams,
      [&job](std::string_view bytes) {
        if (!job.write(job.context, bytes.data(), bytes.size())) throw WriteStopped();
      },
      job.name, settings);
}

bool RenderJob(const ListovanePdfJob* job) {
  try {
    Render(*job);
    return true;
  } catch (const WriteStopped&) {
    return false;
  } catch (const std::exception& error) {
    job->fail(job->context, error.what());
  } catch (...) {
    job->fail(job->context, "the PDF could not be written");
  }
  return false;
}

void Release() { listovane::preview::ReleasePdfResources(); }

constexpr ListovanePdfModule kModule = {kListovanePdfModuleVersion, sizeof(ListovanePdfJob),
                                        RenderJob, Release};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ListovanePdfModule* listovane_pdf_module() {
  return &kModule;
}
