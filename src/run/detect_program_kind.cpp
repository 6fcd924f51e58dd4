// Program/unit detection: looks for "PROGRAM" or "UNIT" in the code part of the first
// 50 lines, asks the unit question, and positions the source for the declaration pass.
#include "run/detect_program_kind.h"

#include <string_view>

#include "run/passes.h"

namespace listovane {

namespace {

constexpr int kSearchWindow = 50;
constexpr std::string_view kProgramKeyword = "PROGRAM";
constexpr std::string_view kUnitKeyword = "UNIT";

// Drops a mark and everything after it. Only the line in hand is cut: a comment opened
// on an earlier line is not carried over.
void CutAt(SourceLine& line, std::string_view mark) {
  const int at = line.Find(mark);
  if (at != 0) line.Truncate(at - 1);
}

// The next line of the reading, through the keyword stage.
void ReadLine(TextReader& source, KeywordStage& keywords, SourceLine& line) {
  source.ReadLine(line);
  keywords.ApplyToHeadings(line, source.LastLineWasFirst());
}

// `line` is the unit line as cut, `line_counter` its number; returns the line counter
// the declaration pass goes on from. With "N" the declaration pass begins after the
// marker line, so the source is read up to it and not rewound.
int64_t UnitPath(SourceLine& line, int64_t line_counter, TextReader& source, KeywordStage& keywords,
                 Console& console, Questions& questions) {
  if (questions.UnitIndex() == 'N') {
    while (!HoldsMainProgramMarker(line) && !source.AtEnd()) {
      ++line_counter;
      ReadLine(source, keywords, line);
    }
    if (!HoldsMainProgramMarker(line)) {
      console.WriteLine("WARNING:No \"main program\" comment found");
    }
    return line_counter;
  }
  source.Rewind();
  return 1;
}

}  // namespace

Detection DetectProgramKind(TextReader& source, KeywordStage& keywords, Console& console,
                            Keyboard& keyboard) {
  ConsoleQuestions questions(console, keyboard);
  return DetectProgramKind(source, keywords, console, questions);
}

Detection DetectProgramKind(TextReader& source, KeywordStage& keywords, Console& console,
                            Questions& questions) {
  int64_t line_counter = 0;
  SourceLine line;
  for (int read = 0; read < kSearchWindow; ++read) {
    ReadLine(source, keywords, line);  // past the end: an empty line
    ++line_counter;
    CutAt(line, "(*");
    CutAt(line, "{");
    // Plain substrings, so PROGRAMS and MYUNIT count; "PROGRAM" wins on a line with both.
    if (line.Contains(kProgramKeyword)) {
      source.Rewind();
      return Detection{kProgramKeyword, 1};
    }
    if (line.Contains(kUnitKeyword)) {
      return Detection{kUnitKeyword,
                       UnitPath(line, line_counter, source, keywords, console, questions)};
    }
  }
  console.WriteLine("Could NOT determine if this is a program or unit");
  console.WriteLine("Defaulting to a program");
  source.Rewind();
  return Detection{kProgramKeyword, 1};
}

}  // namespace listovane
