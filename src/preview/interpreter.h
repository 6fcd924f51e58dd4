// Reads a printer stream as the printer of a command set would and gives back the
// sheets it prints. Any bytes are accepted: unknown or cut-off commands are passed
// over as the printer passes over them.
#pragma once

#include <string_view>

#include "preview/command_set.h"
#include "preview/page_model.h"
#include "preview/stream_reader.h"
#include "preview/text_encoding.h"

namespace listovane::preview {

// Reads `in` to its end and hands each page to `pages` as the head leaves it, the
// last one too. Blank forms that only trail the printing are handed over as well.
void Interpret(StreamReader& in, CommandSet set, Encoding encoding, PageSink& pages);

// The pages of a whole stream, without the blank forms that only trail the printing
// (always at least one page).
Document Interpret(std::string_view stream, CommandSet set, Encoding encoding);

}  // namespace listovane::preview
