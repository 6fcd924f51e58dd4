// The usage text; the README's Usage, Settings and Files sections say the same at length.
#include "run/usage.h"

#include "platform/console.h"

namespace listovane {

// Supplies the fixed text of --help and builds the --version line. UsageText returns a view of one
// raw string literal, which lives as long as the program, so callers may keep the view and nothing
// is allocated. The text starts right after the opening parenthesis, so no empty line comes first,
// and the closing one stands on its own line, so the text ends with LF. A ")" directly followed by
// a quote would end the literal early. usage_test.cpp allows 40 lines of 80 columns; the text has
// 39, so one more fits.
std::string_view UsageText() {
  return R"(Usage: listovane --OPTION... [--] FILE...
       listovane /SOURCE [/PRINTER [/COPYMODE [/GLOBALS]]]
       listovane                  (asks the questions instead)
       listovane --help | --version
Lists Pascal source files, styled for a dot-matrix printer.
A first argument that begins with "--" starts the options, read in any order
(--opt=VALUE or --opt VALUE; -lq, -p3 or -p 3); "--" ends them. Every FILE is
a path, taken whole, listed by a run of its own without a question.
  -p, --profile=N    1 to 5 a built-in profile (1 Epson FX, the default), 7 to 9
                     a command file (CMDprnt7.lst to CMDprnt9.lst), 0 none
  -l, --listing      write each listing file (CALC.txt) instead of printing
  -c, --copy=M       0 no copy (the default), 1 without (* *) comments, 2
                     without { } comments, 3 without both (CALC.pxs)
  --globals=all|main global names highlighted everywhere (the default) or only
                     in the main program
  -o, --output-dir=DIR  listing and copy files into DIR instead of beside FILE
  -P, --printer=DEST the printer, read as LISTOVANE_PRINTER is
  --pdf=FILE         the printed sheets as one PDF (- standard output) with
  --look=type|dots   --paper=letter|a4   --commands=epson|ibm|panasonic|okidata
                     (the printer of a command file)
  --any-case         as LISTOVANE_KEYWORDS=any-case (structure in any case)
  --unit=external|from-marker  index a unit's routines from its start (the
                     default) or from the {main program} marker on
  -q, --quiet        nothing on standard output but what was asked for
The DOS form skips the first character of each parameter ("/" or "-"):
  SOURCE    the source file, with its directory or drive (/src/Calc.pas,
            /C:\WORK\CALC); ".PAS" is added to a name without "."
  PRINTER   as -p; negative (/-1) writes the listing file instead of printing
  COPYMODE  as -c     GLOBALS  1 (the default) as --globals=all, 0 as main
Settings: LISTOVANE_PRINTER (the printer LPT1: a file, a device or |command;
default the file LPT1 here), LISTOVANE_DRIVE_C (the directory of drive C:, any
letter), LISTOVANE_ENCODING (cp437 or utf-8; unset, UTF-8 is recognised),
LISTOVANE_KEYWORDS (any-case finds program, unit, procedure, function and global
var in any letter case and prints them in capitals), SOURCE_DATE_EPOCH (the
heading's print date), TZ.
Files are replaced only when their run ends by itself: the listing and the copy
of each FILE, beside it; the printer stream and the PDF once, at the end.
Exit codes: 0 done (or given up at a question); 1 a file or device operation
failed, or input ended where an answer was awaited; 2 a usage error.
)";
}

// The text is put together at each call and so returned by value, unlike the usage. Both constants
// are made strings first, as two string views cannot be joined with "+". The line end is part of
// the result, so a caller that adds its own prints an empty line.
std::string VersionText() { return std::string(kProgramName) + " " + std::string(kVersion) + "\n"; }

}  // namespace listovane
