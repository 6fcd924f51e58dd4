// One PDF of several printer streams, each beginning on a new sheet: the preview's
// interpreter, sheet layout and PDF writer, for a program that prints into a PDF
// instead of on a printer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/command_set.h"
#include "preview/pdf_writer.h"

namespace listovane::preview {

// A printer stream, held by the caller while the PDF is written, and the command set of
// the printer it was written for.
struct PrinterStream {
  std::string_view bytes;
  CommandSet commands = CommandSet::kEpsonFx;
};

// Reads each stream as its printer would (code page 437 text, the top of form at its
// usual place) and writes the sheets of all of them, in order, as one PDF to `write`;
// the sheets of each stream follow those of the one before, so each stream begins on
// a sheet of its own. `name` names the PDF in errors. Throws PreviewError, and what
// `write` throws.
void WriteStreamsPdf(const std::vector<PrinterStream>& streams, const PdfBytes& write,
                     const std::string& name, const PdfSettings& settings);

}  // namespace listovane::preview
