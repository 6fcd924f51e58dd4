// The --pdf glue of a build without the PDF module (cairo was not found, or the
// unsanitized binary the memory tests measure): it has no PDF to write.
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf_output.h"

namespace listovane {

PdfModuleLoad LoadPdfModule() {
  return {nullptr, "this build has no PDF support (cairo was not found when it was built)"};
}

PdfRenderer MakePdfRenderer(const ListovanePdfModule& /*module*/, const LinuxOptions& /*options*/) {
  return [](std::vector<std::string> /*streams*/, TextSink& /*out*/) {
    throw std::runtime_error("this build has no PDF support");
  };
}

void ReleasePdfRenderer(const ListovanePdfModule& /*module*/) {}

}  // namespace listovane
