// The usage text; the README's Usage, Settings and Files sections say the same at length.
#include "run/usage.h"

#include "platform/console.h"

namespace listovane {

std::string_view UsageText() {
  return R"(Usage: listovane /SOURCE [/PRINTER [/COPYMODE [/GLOBALS]]]
       listovane                  (asks the questions instead)
       listovane --help | --version
Lists a Pascal source file, styled for a dot-matrix printer. The first character
of each parameter is skipped, whatever it is ("/" or "-"); a fifth is ignored.
  SOURCE    the source file, with its directory or drive (/src/Calc.pas,
            /C:\WORK\CALC); ".PAS" is added to a name without "."
  PRINTER   1 to 5 a built-in profile (1 Epson FX, the default), 7 to 9 the
            command file CMDprnt7.lst to CMDprnt9.lst, 0 no printing; negative
            (/-1) writes the listing file instead of printing
  COPYMODE  0 no copy (the default), 1 without (* *) comments, 2 without { }
            comments, 3 without both
  GLOBALS   1 highlights global names before the main program too (the
            default), 0 only in it
Settings (environment variables):
  LISTOVANE_PRINTER   the file or device that stands for the printer LPT1
                      (default: the file LPT1 in the start directory)
  LISTOVANE_DRIVE_C   the directory that stands for drive C: (any letter)
  LISTOVANE_ENCODING  cp437 or utf-8 reads every source so; unset, a UTF-8
                      source is found and printed in code page 437
  LISTOVANE_KEYWORDS  any-case finds program, unit, procedure, function and
                      global var in any letter case, and prints them in capitals
  SOURCE_DATE_EPOCH   seconds since 1970 UTC: the print date of the heading
  TZ                  the time zone of the dates shown
Files written beside the source (for Calc.pas): Calc.txt, the listing file
(negative PRINTER), and Calc.pxs, the comment-free copy (COPYMODE 1 to 3). They,
and a printer file, replace earlier files only when the run ends by itself.
Exit codes: 0 the run ended by itself (listed, or given up at a question, or
stopped at the routine limit); 1 a file or device operation failed, or input
ended where a number, or a file name after a failed attempt, was awaited.
)";
}

std::string VersionText() { return std::string(kProgramName) + " " + std::string(kVersion) + "\n"; }

}  // namespace listovane
