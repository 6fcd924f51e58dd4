// Program/unit detection: the keyword search in the code part of the first 50 lines,
// the unit question and its answers, and where the source and the line counter are
// left for the declaration pass.
#include "run/detect_program_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

// Expected when 50 reads met neither keyword. The console text is compared whole, so the order of
// the messages and their line ends count too.
constexpr const char* kDefaultMessages =
    "Could NOT determine if this is a program or unit\n"
    "Defaulting to a program\n";
constexpr const char* kUnitQuestion =
    "This is a unit. Index only *External* procedures/functions? <cr> or \"N\"\n";
// Follows the question in the rows answered "N" where the source ends and the last line in hand
// holds no marker.
constexpr const char* kNoMarkerWarning = "WARNING:No \"main program\" comment found\n";
// Put in `next_line` for a source with nothing left, to tell it from one whose next line is empty.
constexpr const char* kAtEnd = "<at end>";

// The lines joined with CR LF, the last one ended too.
std::string File(const std::vector<std::string>& lines) {
  // Each line gets its own line end, so a row that needs an empty file or an unended last line
  // gives its bytes directly.
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Filler lines "line <first>" to "line <last>", holding neither keyword.
std::vector<std::string> Filler(int first, int last) {
  std::vector<std::string> lines;
  for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// One row: the file and the keys typed, then what detection must return, print and leave behind.
struct DetectCase {
  std::string what;
  std::string bytes;
  std::string keys;
  std::string keyword;
  int64_t line_counter;
  std::string console;
  std::string next_line;  // the line the declaration pass reads first, or kAtEnd
  // Shows whether the question took a key: a row that finds a program but is given "N" must still
  // have it afterwards.
  std::string keys_left;
};

std::ostream& operator<<(std::ostream& os, const DetectCase& test_case) {
  return os << test_case.what;
}

std::vector<DetectCase> Cases() {
  // A std::string, because rows append kNoMarkerWarning to it and two character pointers cannot be
  // added.
  const std::string question = kUnitQuestion;
  return {
      {"PROGRAM after two comment lines",
       File({"{ listing tool }", "(* by Ann *)", "PROGRAM Calc;", "begin end."}), "N", "PROGRAM", 1,
       "", "{ listing tool }", "N"},
      {"lower-case program is not recognised", File(Join({"program calc;"}, Filler(2, 60))), "",
       "PROGRAM", 1, kDefaultMessages, "program calc;", ""},
      {"a short file without keyword", File({"begin", "end."}), "", "PROGRAM", 1, kDefaultMessages,
       "begin", ""},
      {"empty file", "", "N", "PROGRAM", 1, kDefaultMessages, kAtEnd, "N"},
      {"PROGRAM on line 50 is found", File(Join(Filler(1, 49), {"PROGRAM Late;"})), "", "PROGRAM",
       1, "", "line 1", ""},
      {"PROGRAM on line 51 is beyond the window", File(Join(Filler(1, 50), {"PROGRAM Late;"})), "",
       "PROGRAM", 1, kDefaultMessages, "line 1", ""},
      {"a keyword past the 120 kept characters is not seen", File({std::string(120, ' ') + "UNIT"}),
       "N", "PROGRAM", 1, kDefaultMessages, std::string(120, ' '), "N"},
      {"brace comment cut away, UNIT on the next line",
       File({"{ PROGRAM header }", "UNIT Tools;", "interface"}), "\r", "UNIT", 1, question,
       "{ PROGRAM header }", ""},
      {"cutting is line by line: no comment carried over", File({"(* start", "PROGRAM inside *)"}),
       "", "PROGRAM", 1, "", "(* start", ""},
      {"everything after the first { goes, code after } too", File({"x { y } PROGRAM P;"}), "",
       "PROGRAM", 1, kDefaultMessages, "x { y } PROGRAM P;", ""},
      {"everything after the first (* goes", File({"(* x *) PROGRAM P;"}), "", "PROGRAM", 1,
       kDefaultMessages, "(* x *) PROGRAM P;", ""},
      {"UNIT before a paren comment", File({"UNIT Tools; (* PROGRAM *)"}), "", "UNIT", 1, question,
       "UNIT Tools; (* PROGRAM *)", ""},
      {"UNIT inside MYUNIT", File({"USES CRT, MYUNIT;", "begin end."}), "\r", "UNIT", 1, question,
       "USES CRT, MYUNIT;", ""},
      {"PROGRAM inside PROGRAMS", File({"{ x } ", "PROGRAMS"}), "", "PROGRAM", 1, "", "{ x } ", ""},
      {"PROGRAM is tested before UNIT on a line", File({"UNIT PROGRAM"}), "N", "PROGRAM", 1, "",
       "UNIT PROGRAM", "N"},
      {"the first line with a keyword decides", File({"UNIT Tools;", "PROGRAM P;"}), "\r", "UNIT",
       1, question, "UNIT Tools;", ""},
      {"unit, Enter", File({"UNIT Tools;", "{main program}", "line 3"}), "\r", "UNIT", 1, question,
       "UNIT Tools;", ""},
      {"unit, any other key counts as Enter", File({"UNIT Tools;", "{main program}", "line 3"}),
       "Y", "UNIT", 1, question, "UNIT Tools;", ""},
      {"unit, end of keyboard input counts as Enter",
       File({"UNIT Tools;", "{main program}", "line 3"}), "", "UNIT", 1, question, "UNIT Tools;",
       ""},
      {"unit, N, marker on line 30 of 200",
       File(Join(Join(Join({"UNIT Tools;"}, Filler(2, 29)), {"{main program}"}), Filler(31, 200))),
       "N", "UNIT", 30, question, "line 31", ""},
      {"unit, lower-case n", File({"UNIT Tools;", "line 2", "{main program}", "line 4"}), "n",
       "UNIT", 3, question, "line 4", ""},
      {"unit on line 3, N: the count goes on from the unit line",
       File({"{ a }", "(* b *)", "UNIT Tools;", "line 4", "{MAIN PROGRAM}", "line 6"}), "N", "UNIT",
       5, question, "line 6", ""},
      {"unit, N, marker inside a paren comment counts",
       File({"UNIT Tools;", "(* {main program} *)", "line 3"}), "N", "UNIT", 2, question, "line 3",
       ""},
      {"unit, N, marker after code counts",
       File({"UNIT Tools;", "x := 1; {main program}", "line 3"}), "N", "UNIT", 2, question,
       "line 3", ""},
      {"unit, N, marker on the last line", File({"UNIT Tools;", "line 2", "{main program}"}), "N",
       "UNIT", 3, question, kAtEnd, ""},
      {"unit, N, marker on the last line without line end",
       "UNIT Tools;\r\nline 2\r\n{main program}", "N", "UNIT", 3, question, kAtEnd, ""},
      {"unit, N, no marker", File({"UNIT Tools;", "line 2", "line 3", "line 4"}), "N", "UNIT", 4,
       question + kNoMarkerWarning, kAtEnd, ""},
      {"unit, N, the unit line is the last line", File({"line 1", "UNIT Tools;"}), "N", "UNIT", 2,
       question + kNoMarkerWarning, kAtEnd, ""},
      {"unit, N, other spellings of the marker do not count",
       File({"UNIT Tools;", "{Main Program}", "{ main program }"}), "N", "UNIT", 3,
       question + kNoMarkerWarning, kAtEnd, ""},
      // The unit line is searched as cut, so a marker behind its "{" is not seen.
      {"unit, N, a marker on the unit line itself is cut away",
       File({"UNIT Tools; {main program}", "line 2", "{main program}", "line 4"}), "N", "UNIT", 3,
       question, "line 4", ""},
      {"unit, N, only the unit line holds a marker", File({"UNIT Tools; {main program}", "line 2"}),
       "N", "UNIT", 2, question + kNoMarkerWarning, kAtEnd, ""},
  };
}

class DetectProgramKindTable : public ::testing::TestWithParam<DetectCase> {};

// Runs detection on a file in memory, then looks at everything the declaration pass depends on:
// the result, the console, the position of the source and the unread keys.
TEST_P(DetectProgramKindTable, DecidesAndPositions) {
  const DetectCase& test_case = GetParam();
  MemoryFileSystem fs;
  fs.AddFile("/work/a.pas", test_case.bytes);
  TextReader source(fs.OpenRead("/work/a.pas", FileRole::kSource));
  MemoryConsole console;
  ScriptedKeyboard keyboard(test_case.keys);
  // The row with "program calc;" expects the defaulting messages, so under this setting the stage
  // must not turn that word into capitals before the search.
  KeywordStage keywords(KeywordCase::kCapitalsOnly);
  // The form with a keyboard, so the question goes through ConsoleQuestions and its text lands in
  // the same console as the other messages.
  const Detection detected = DetectProgramKind(source, keywords, console, keyboard);

  EXPECT_EQ(detected.program_keyword.str(), test_case.keyword);
  EXPECT_EQ(detected.line_counter, test_case.line_counter);
  EXPECT_EQ(console.text(), test_case.console);
  std::string next = kAtEnd;
  // The end is tested before reading, since a read past it gives an empty line. The line is read
  // straight from the source, without the keyword stage, so it is compared as the file holds it.
  if (!source.AtEnd()) {
    SourceLine line;
    source.ReadLine(line);
    next = line.str();
  }
  EXPECT_EQ(next, test_case.next_line);
  EXPECT_EQ(keyboard.rest(), test_case.keys_left);
}

// The test names come from `what`, so each row needs its own text: GoogleTest does not accept the
// same parameter name twice in a suite.
INSTANTIATE_TEST_SUITE_P(Cases, DetectProgramKindTable, ::testing::ValuesIn(Cases()),
                         listovane::testing::NameFrom<&DetectCase::what>());

}  // namespace
}  // namespace listovane
