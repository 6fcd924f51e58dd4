// The --pdf of the Linux command line: the printer streams of the sources listed, drawn
// into one PDF, as the options ask, by the PDF module (listovane-pdf.so). The module is
// loaded only by a run that writes a PDF, from a place fixed relative to the program
// itself: beside it (the build tree), else in ../lib/listovane/modules/ (installed).
#pragma once

#include <string>

#include "pdf_module.h"
#include "run/linux_options.h"
#include "run/linux_run.h"

namespace listovane {

// The module, loaded, or why it could not be.
struct PdfModuleLoad {
  const ListovanePdfModule* module = nullptr;
  std::string error;  // the reason, when `module` is null
};

// Loads the PDF module, by its absolute path. The program's path is read from
// /proc/self/exe: never from the environment, the current directory or a search path,
// which would let outside input choose the code that runs.
PdfModuleLoad LoadPdfModule();

// The renderer for `options` through `module`; both must outlive it.
PdfRenderer MakePdfRenderer(const ListovanePdfModule& module, const LinuxOptions& options);

// Frees what rendering keeps (fonts, caches), so that a leak checker sees a clean end.
void ReleasePdfRenderer(const ListovanePdfModule& module);

}  // namespace listovane
