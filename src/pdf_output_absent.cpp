// The --pdf glue of a build without the preview's library (the unsanitized binary the
// memory tests measure): it has no PDF to write.
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf_output.h"

namespace listovane {

bool PdfRendererAvailable() { return false; }

PdfRenderer MakePdfRenderer(const LinuxOptions& /*options*/) {
  return [](std::vector<std::string> /*streams*/, TextSink& /*out*/) {
    throw std::runtime_error("this build has no PDF support");
  };
}

void ReleasePdfRenderer() {}

}  // namespace listovane
