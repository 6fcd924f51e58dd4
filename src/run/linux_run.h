// The run of the Linux command line: each source named is listed by a whole run of its
// own, without a banner or a question; its listing and copy are committed with it, and
// the printer stream or the PDF of the whole command, holding the sources listed in
// order, once at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sink.h"
#include "run/linux_options.h"

namespace listovane {

constexpr int kExitUsage = 2;  // a usage error of the Linux command line

// Turns the printer streams of the sources listed (one each, in order) into one PDF,
// written to `out`, each stream from a new sheet. Throws on failure (its what() is the
// report after "listovane: ").
using PdfRenderer = std::function<void(std::vector<std::string> streams, TextSink& out)>;

// Lists every source of `options` on the host that `settings` (read from the
// environment) describes. Returns 0 when every source was listed and every output
// written, 1 when any failed (each reported on standard error), kExitUsage for an
// output directory that is not there (before any file is read).
int RunLinuxCommandLine(const LinuxOptions& options, HostSettings settings,
                        const PdfRenderer& render_pdf);

}  // namespace listovane
