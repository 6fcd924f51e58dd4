// Reads a printer stream as the printer of a command set would and gives back the
// sheets it prints. Any bytes are accepted: unknown or cut-off commands are passed
// over as the printer passes over them.
#pragma once

#include <string_view>

#include "preview/command_set.h"
#include "preview/page_model.h"
#include "preview/text_encoding.h"

namespace listovane::preview {

Document Interpret(std::string_view stream, CommandSet set, Encoding encoding);

}  // namespace listovane::preview
