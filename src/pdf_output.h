// The --pdf of the Linux command line: the printer streams of the sources listed,
// drawn through the preview's code into one PDF, as the options ask.
#pragma once

#include "run/linux_options.h"
#include "run/linux_run.h"

namespace listovane {

// Whether this build can write PDF (it was built with cairo).
bool PdfRendererAvailable();

// The renderer for `options`, which must outlive it.
PdfRenderer MakePdfRenderer(const LinuxOptions& options);

// Frees what rendering keeps (fonts, caches), so that a leak checker sees a clean end.
void ReleasePdfRenderer();

}  // namespace listovane
