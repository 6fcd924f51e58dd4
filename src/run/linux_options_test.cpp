/*
 * Checks how command-line arguments become options, which argument lists are taken as this kind of
 * command line, and how a usage error is worded. The parsing cases are a table: each argument list
 * goes through the parser, the result is flattened into one string, and that string is compared
 * with the expected text. Options and errors thus share one table, the errors set apart by a
 * prefix. Nothing here touches the file system, so directories and sources named in the cases need
 * not exist.
 */
#include "run/linux_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listovane {
namespace {

// The options as one line, every field that differs from its default named.
std::string Described(const LinuxOptions& options) {
  // A default-constructed value supplies some of the defaults, while other lines below test
  // against a fixed value. A new option field needs a line here, or the table cannot see it.
  const LinuxOptions defaults;
  std::string text;
  // Parts follow the order of the calls below, not that of the arguments: "--quiet -lc3 a" reads
  // "listing copy=3 quiet [a]".
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (options.profile != defaults.profile) add("profile=" + std::to_string(options.profile));
  if (options.listing) add("listing");
  // The enumerator is shown by its number, so the expected texts tie "--copy 2" to the enumerator
  // whose value is 2.
  if (options.copy_mode != defaults.copy_mode)
    add("copy=" + std::to_string(static_cast<int>(options.copy_mode)));
  // This flag starts out true, so the cleared state is the one named; "--globals=all" leaves no
  // trace in the text.
  if (!options.highlight_globals_before_main) add("globals=main");
  if (!options.output_dir.empty()) add("output-dir=" + options.output_dir);
  // Presence is tested, not content: a printer given as an empty string would still show as
  // "printer=".
  if (options.printer) add("printer=" + *options.printer);
  if (options.pdf) add("pdf=" + *options.pdf);
  if (options.look == SheetLook::kDots) add("look=dots");
  if (options.paper == SheetPaper::kA4) add("paper=a4");
  if (options.commands != defaults.commands) add("commands=" + options.commands);
  if (options.any_case) add("any-case");
  if (options.unit == UnitIndexing::kFromMarker) add("unit=from-marker");
  if (options.quiet) add("quiet");
  if (options.help) add("help");
  if (options.version) add("version");
  // The brackets tell a file from an option: after "--", the argument "--listing" reads
  // "[--listing]", while the option reads "listing".
  for (const std::string& file : options.files) add("[" + file + "]");
  return text;
}

struct OptionCase {
  // One element per argument, without the program's name; an element may hold blanks, as "out dir"
  // does.
  std::vector<std::string> arguments;
  std::string read;  // Described(), or "error: " and the usage error
};

TEST(LinuxOptions, ReadsTheGnuWay) {
  // A repeated option keeps its last value: "--profile 0 -p 9" gives 9. In a bundle, what follows
  // a letter that takes a value is that value, so "-p-1" is the bad value "-1" for "-p", not a
  // further option. "--version" and "--help" are accepted without a file name, where "--listing"
  // alone is an error.
  const OptionCase cases[] = {
      {{"--listing", "a.pas"}, "listing [a.pas]"},
      // Options after the files, values as "=value" or the next argument.
      {{"--profile=3", "a.pas", "--copy", "2", "b"}, "profile=3 copy=2 [a.pas] [b]"},
      {{"--profile", "0", "-p", "9", "a"}, "profile=9 [a]"},
      // Short options bundled, a value attached or the next argument.
      {{"--quiet", "-lc3", "a"}, "listing copy=3 quiet [a]"},
      {{"--quiet", "-lp", "7", "-c1", "a"}, "profile=7 listing copy=1 quiet [a]"},
      {{"--globals=main", "--unit=from-marker", "--any-case", "-o", "out dir", "-P", "|lp -o raw",
        "a"},
       "globals=main output-dir=out dir printer=|lp -o raw any-case unit=from-marker [a]"},
      {{"--globals=all", "--unit=external", "--output-dir=o", "--printer=p", "a"},
       "output-dir=o printer=p [a]"},
      {{"--pdf=-", "--look=dots", "--paper=a4", "--commands", "ibm", "a"},
       "pdf=- look=dots paper=a4 commands=ibm [a]"},
      {{"--pdf", "-", "--look", "type", "--paper=letter", "--commands=okidata", "a"},
       "pdf=- commands=okidata [a]"},
      // "--" ends the options; names are taken whole.
      {{"--copy=0", "--", "-x.pas", "--listing", "C:\\WORK\\CALC.PAS"},
       "[-x.pas] [--listing] [C:\\WORK\\CALC.PAS]"},
      {{"--", "a", "--", "b"}, "[a] [--] [b]"},
      {{"--listing", "--help"}, "listing help"},
      {{"--version"}, "version"},
      // Usage errors.
      {{"--bogus", "a"}, "error: unknown option --bogus"},
      {{"--list", "a"}, "error: unknown option --list"},
      {{"--listing", "-x", "a"}, "error: unknown option -x"},
      {{"--listing", "-lz", "a"}, "error: unknown option -z"},
      {{"--listing=yes", "a"}, "error: option --listing takes no value"},
      {{"--quiet", "a", "--profile"}, "error: option --profile needs a value"},
      {{"--quiet", "a", "-c"}, "error: option -c needs a value"},
      {{"--profile=6", "a"}, "error: bad value '6' for option --profile (0, 1 to 5 or 7 to 9)"},
      {{"--profile=10", "a"}, "error: bad value '10' for option --profile (0, 1 to 5 or 7 to 9)"},
      {{"--quiet", "-p-1", "a"}, "error: bad value '-1' for option -p (0, 1 to 5 or 7 to 9)"},
      {{"--copy=4", "a"}, "error: bad value '4' for option --copy (0 to 3)"},
      {{"--globals=1", "a"}, "error: bad value '1' for option --globals (all or main)"},
      {{"--look=ink", "a"}, "error: bad value 'ink' for option --look (type or dots)"},
      {{"--paper=legal", "a"}, "error: bad value 'legal' for option --paper (letter or a4)"},
      {{"--commands=hp", "a"},
       "error: bad value 'hp' for option --commands (epson, ibm, panasonic or okidata)"},
      {{"--unit=N", "a"}, "error: bad value 'N' for option --unit (external or from-marker)"},
      {{"--output-dir=", "a"}, "error: bad value '' for option --output-dir (a directory)"},
      {{"--pdf=", "a"},
       "error: bad value '' for option --pdf (a file name, or - for standard output)"},
      {{"--listing", "-"}, "error: - is not a file name here (write ./- for a file named -)"},
      {{"--pdf=a.pdf", "-l", "a"}, "error: --pdf and --listing cannot be used together"},
      {{"--pdf=a.pdf", "-P", "LPT1", "a"}, "error: --pdf and --printer cannot be used together"},
      {{"--pdf=a.pdf", "-p0", "a"}, "error: --pdf with --profile=0 has nothing to show"},
      {{"--listing"}, "error: no source file named"},
      {{"--quiet", "--"}, "error: no source file named"},
  };
  for (const OptionCase& test_case : cases) {
    const ParsedLinuxCommandLine parsed = ParseLinuxCommandLine(test_case.arguments);
    // The error text is read only when no options came back.
    const std::string read = parsed.options ? Described(*parsed.options) : "error: " + parsed.error;
    std::string line;
    for (const std::string& argument : test_case.arguments) line += " " + argument;
    // A mismatch does not stop the loop, so one run reports each failing case with its command
    // line.
    EXPECT_EQ(read, test_case.read) << "listovane" << line;
  }
}

// Only the first argument decides: "/CALC" before "--listing" gives false. The exclusion of
// "--help" is by exact match, so "--help=x" gives true.
TEST(LinuxOptions, StartsOnlyWithALongOptionFirst) {
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"--listing", "a"}, true},
      {{"--", "a"}, true},
      {{"--help=x"}, true},
      {{"--help"}, false},
      {{"--version"}, false},
      {{"-l", "a"}, false},
      {{"/CALC", "--listing"}, false},
      {{}, false},
      {{"-", "a"}, false},
  };
  for (const auto& [arguments, linux] : cases) {
    // The empty list is one of the cases, and front() on an empty vector is undefined, hence the
    // substitute text.
    EXPECT_EQ(StartsLinuxCommandLine(arguments), linux)
        << (arguments.empty() ? "(none)" : arguments.front());
  }
}

// The comparison is exact and the expected line has no newline at its end; RunLinuxCommandLine
// adds that when it prints the line.
TEST(LinuxOptions, AUsageErrorIsOneLineWithAHint) {
  EXPECT_EQ(UsageErrorLine("unknown option --x"),
            "listovane: unknown option --x (listovane --help gives the usage)");
}

}  // namespace
}  // namespace listovane
