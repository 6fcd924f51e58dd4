// The command line of listovane-preview.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/command_set.h"
#include "preview/sheet_geometry.h"
#include "preview/sheet_layout.h"
#include "preview/text_encoding.h"

namespace listovane::preview {

constexpr const char* kUsage =
    "usage: listovane-preview [--profile 1-5 | --commands epson|ibm|panasonic|okidata]"
    " [--encoding cp437|utf-8|latin1] [--html FILE] [--pdf FILE] [--ansi] [--look type|dots]"
    " [--color] [--font FAMILY] [--paper letter|a4] [--top-of-form INCHES] [INPUT]";

// What --help prints after the usage line.
constexpr const char* kHelp =
    "Shows the sheets a printer stream of listovane would print.\n"
    "\n"
    "  INPUT                 the printer stream or listing file; - is standard input;\n"
    "                        default: the file LISTOVANE_PRINTER names, else LPT1\n"
    "  --html FILE           one HTML page, a sheet per printed page (- for standard\n"
    "                        output)\n"
    "  --pdf FILE            a PDF, a page per sheet, with selectable text (- for\n"
    "                        standard output)\n"
    "  --ansi                the sheets on the terminal (the default output); plain\n"
    "                        text when standard output is no terminal\n"
    "  --color               the terminal output's attributes into a file or pipe\n"
    "                        too; NO_COLOR (set, not empty) leaves out the colour\n"
    "  --look type|dots      HTML and PDF: characters in a type face (default) or\n"
    "                        as the dots of a 9-pin head\n"
    "  --font FAMILY         the PDF's type face (default DejaVu Sans Mono)\n"
    "  --paper letter|a4     PDF: each sheet on a page of this paper, unscaled (a form\n"
    "                        longer than the paper shrunk to its height); on A4 the\n"
    "                        8 in print area is centred and only the form's blank\n"
    "                        edges fall outside; default: pages as long as the form\n"
    "  --top-of-form INCHES  how far below a sheet's top edge its top of form lies\n"
    "                        (0 to 11, decimals or a fraction; default 1/3)\n"
    "  --profile 1-5         read the stream as built-in profile N's printer\n"
    "  --commands NAME       the printer of a command file: epson (default), ibm,\n"
    "                        panasonic or okidata\n"
    "  --encoding NAME       text bytes above 7F: cp437 (default), utf-8 or latin1\n"
    "  --version             the program's name and version\n"
    "\n"
    "A value that begins with - is given as --OPTION=VALUE. Each sheet is as long\n"
    "as the form the stream sets (ESC C), 11 in unless it sets another; with\n"
    "--paper the PDF's paper is fixed and a longer form is scaled to its height.\n";

struct Options {
  std::string input;                      // empty: the printer file
  std::optional<CommandSet> command_set;  // none: recognised from the stream
  Encoding encoding = Encoding::kCp437;
  std::string html;    // empty: no HTML
  std::string pdf;     // empty: no PDF
  bool ansi = false;   // also set when no other output is asked for
  bool color = false;  // attributes on the terminal output even when it is no terminal
  std::string font;    // PDF font family; empty: the default
  Look look = Look::kType;
  std::optional<Paper> paper;           // none: each PDF page as long as its form
  int top_of_form = kDefaultTopOfForm;  // below the sheet's top edge, in 1/120 in
  bool help = false;
  bool version = false;
};

// The output name that stands for standard output, as the input's does for standard
// input.
constexpr const char* kStandardStream = "-";

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // what was wrong, when `options` is empty
};

// Reads the arguments after the program name. Options take their value as the next
// argument (which may not begin with "-", other than "-" itself) or after "=" (any
// value).
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// INCHES of --top-of-form in 1/120 in, rounded: a decimal ("0.5", ".25") or a
// fraction ("1/3") from 0 to 11 in; none for anything else.
std::optional<int> TopOfFormPositions(std::string_view inches);

// The printer file when no input is named: the file the listing tool wrote to,
// `LISTOVANE_PRINTER` or else "LPT1". `printer_setting` is that variable's value.
std::string DefaultInput(const char* printer_setting);

// The PDF's creation date for the setting SOURCE_DATE_EPOCH (decimal seconds since
// 1970, UTC), "YYYY-MM-DDThh:mm:ss", so that a preview can be made again byte for
// byte; empty when the setting is absent or not a plain number.
std::string CreationDate(const char* source_date_epoch);

}  // namespace listovane::preview
