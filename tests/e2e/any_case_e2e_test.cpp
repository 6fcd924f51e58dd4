// LISTOVANE_KEYWORDS=any-case on whole sources written in the capitals convention: the
// run with the setting lists what the run without it lists, and so does the run with the
// setting on the same source with its header word, its routine headings and its global
// VAR lines put into small letters.
#include <gtest/gtest.h>
#include <utime.h>

#include <regex>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

// The source with the words the keyword stage finds in small letters: the header word,
// PROCEDURE and FUNCTION before a name, and VAR alone on its line outside the routines
// (in these sources: every VAR in capitals).
std::string InSmallLetters(const std::string& source) {
  std::string small = std::regex_replace(source, std::regex("^(\\s*)PROGRAM\\b"), "$1program",
                                         std::regex_constants::format_first_only);
  small = std::regex_replace(small, std::regex("^(\\s*)UNIT\\b"), "$1unit",
                             std::regex_constants::format_first_only);
  small = std::regex_replace(small, std::regex("\\bPROCEDURE( +[A-Za-z_])"), "procedure$1");
  small = std::regex_replace(small, std::regex("\\bFUNCTION( +[A-Za-z_])"), "function$1");
  return std::regex_replace(small, std::regex("\r\n( *)VAR( *)\r\n"), "\r\n$1var$2\r\n");
}

struct Listed {
  std::string console;
  std::string listing;
};

Listed List(const std::string& source, bool any_case, const std::string& answer) {
  BinaryRun run;
  run.Write("SRC.PAS", source);
  // The heading shows the file's time: the same for every run.
  const struct utimbuf times = {598987800, 598987800};
  EXPECT_EQ(::utime((run.dir() / "SRC.PAS").c_str(), &times), 0);
  if (any_case) run.SetEnv("LISTOVANE_KEYWORDS", "any-case");
  const RunResult result = run.Run({"/SRC", "/-1", "/0", "/1"}, answer);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  return {result.out, run.Read("SRC.txt")};
}

TEST(AnyCaseEndToEnd, CapitalsListAsWithoutTheSettingInBothLetterCases) {
  for (const std::string fixture : {"examples/CALC.PAS", "notes.pas", "tools.pas", "braces.pas",
                                    "loan.pas", "switches.pas", "wide.pas", "hello.pas"}) {
    const std::string caps = Fixture(fixture);
    const std::string small = InSmallLetters(caps);
    for (const std::string answer : {"\r", "n"}) {
      const Listed expected = List(caps, false, answer);
      const Listed as_written = List(caps, true, answer);
      const Listed lowered = List(small, true, answer);
      EXPECT_EQ(as_written.console, expected.console) << fixture;
      EXPECT_BYTES(as_written.listing, expected.listing) << fixture;
      EXPECT_EQ(lowered.console, expected.console) << fixture;
      EXPECT_BYTES(lowered.listing, expected.listing) << fixture << " in small letters";
    }
    // Without the setting the small letters lose what the capitals find.
    EXPECT_NE(small, caps) << fixture;
    EXPECT_NE(List(small, false, "\r").listing, List(caps, false, "\r").listing) << fixture;
  }
}

}  // namespace
}  // namespace listovane::testing
