// The command line of listovane-preview.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/command_set.h"
#include "preview/text_encoding.h"

namespace listovane::preview {

constexpr const char* kUsage =
    "usage: listovane-preview [--profile 1-5 | --commands epson|ibm|panasonic|okidata]"
    " [--encoding cp437|utf-8|latin1] [--html FILE] [--pdf FILE] [--ansi] [--font FAMILY]"
    " [INPUT]";

struct Options {
  std::string input;                      // empty: the printer file
  std::optional<CommandSet> command_set;  // none: recognised from the stream
  Encoding encoding = Encoding::kCp437;
  std::string html;   // empty: no HTML
  std::string pdf;    // empty: no PDF
  bool ansi = false;  // also set when no other output is asked for
  std::string font;   // PDF font family; empty: the default
  bool help = false;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // what was wrong, when `options` is empty
};

// Reads the arguments after the program name. Options take their value as the next
// argument or after "=".
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The printer file when no input is named: the file the listing tool wrote to,
// `LISTOVANE_PRINTER` or else "LPT1". `printer_setting` is that variable's value.
std::string DefaultInput(const char* printer_setting);

// The PDF's creation date for the setting SOURCE_DATE_EPOCH (decimal seconds since
// 1970, UTC), "YYYY-MM-DDThh:mm:ss", so that a preview can be made again byte for
// byte; empty when the setting is absent or not a plain number.
std::string CreationDate(const char* source_date_epoch);

}  // namespace listovane::preview
