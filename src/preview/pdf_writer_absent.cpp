// The PDF back end of a build made without cairo: it can only say so.
#include "preview/font_check.h"
#include "preview/pdf_writer.h"
#include "preview/preview_error.h"

namespace listovane::preview {

bool PdfSupported() { return false; }

void WritePdf(const std::vector<Sheet>&, const std::string& path, const PdfSettings&) {
  throw PreviewError("cannot write", path,
                     "this build has no PDF support (cairo was not found when it was built)");
}

void ReleasePdfResources() {}

FontLookup LookUpFont(const std::string&) { return {}; }

}  // namespace listovane::preview
