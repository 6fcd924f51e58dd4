// The PDF back end of a build made without cairo: it can only say so.
#include "preview/font_check.h"
#include "preview/pdf_writer.h"
#include "preview/preview_error.h"

namespace listovane::preview {

namespace {

// Satisfies the header's interface without cairo: both constructors and WritePdf throw through
// Refuse, so no PdfWriter object comes into being and its empty members exist for the linker.
// PdfSupported and LookUpFont return instead of throwing.
[[noreturn]] void Refuse(const std::string& path) {
  throw PreviewError("cannot write", path,
                     "this build has no PDF support (cairo was not found when it was built)");
}

}  // namespace

bool PdfSupported() { return false; }

// Empty but complete: the constructors and the destructor destroy the unique_ptr to it, which an
// incomplete type would not allow.
struct PdfWriter::State {};

PdfWriter::PdfWriter(const std::string& path, const PdfSettings&) { Refuse(path); }
PdfWriter::PdfWriter(PdfBytes, const std::string& name, const PdfSettings&) { Refuse(name); }
void PdfWriter::Begin() {}
PdfWriter::~PdfWriter() = default;
void PdfWriter::TakeSheet(const Sheet&) {}
void PdfWriter::Finish() {}
OutputFile* PdfWriter::file() { return nullptr; }

void WritePdf(const std::vector<Sheet>&, const std::string& path, const PdfSettings&) {
  Refuse(path);
}

void ReleasePdfResources() {}

FontLookup LookUpFont(const std::string&) { return {}; }

}  // namespace listovane::preview
