#include "preview/streams_pdf.h"

#include "preview/interpreter.h"
#include "preview/sheet_layout.h"
#include "preview/stream_reader.h"

namespace listovane::preview {

void WriteStreamsPdf(const std::vector<PrinterStream>& streams, const PdfBytes& write,
                     const std::string& name, const PdfSettings& settings) {
  PdfWriter pdf(write, name, settings);
  for (const PrinterStream& stream : streams) {
    // A layout of its own for each stream: its first sheet begins a new page, and its
    // sheets are drawn as they are laid out.
    SheetLayout layout(kDefaultTopOfForm, pdf);
    StreamReader reader(stream.bytes);
    Interpret(reader, stream.commands, Encoding::kCp437, layout);
    layout.Finish();
  }
  pdf.Finish();
}

}  // namespace listovane::preview
