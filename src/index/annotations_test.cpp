#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "index/routine_index.h"
#include "platform/memory_file_system.h"
#include "reference/every_entry_annotations.h"
#include "text/random_text_testing.h"

namespace listovane {
namespace {

constexpr const char* kTab = "\x09";
constexpr const char* kSmall = "\x1b\x0f";  // two bytes: both count in the listing file
constexpr const char* kNormal = "\x12";
constexpr const char* kOn =
    "\x1b"
    "E";
constexpr const char* kOff =
    "\x1b"
    "F";
const std::string kEnd = "\r\n";
constexpr RoutineKind kProcedure = RoutineKind::kProcedure;
constexpr RoutineKind kFunction = RoutineKind::kFunction;

class AnnotateRoutinesTest : public ::testing::Test {
 protected:
  AnnotateRoutinesTest() {
    codes[Code::kIndexTab] = kTab;
    codes[Code::kSmallPrintOn] = kSmall;
    codes[Code::kNormalPrint] = kNormal;
    codes[Code::kDeclMarkOn] = kOn;
    codes[Code::kDeclMarkOff] = kOff;
  }

  // Records the routines in table order and numbers them.
  void Routines(const std::vector<std::pair<std::string, RoutineKind>>& routines) {
    index = RoutineIndex();
    for (const auto& [name, kind] : routines) index.Record(Name60(name), kind);
    index.NumberRoutines();
  }

  // Runs the stage on a line; `stripped` defaults to the line itself. The sign of
  // `choice` picks the channel; with 0 the stage writes to a null sink, as the listing
  // pass has it when nothing is printed.
  // The stage runs as the listing pass has it, on the candidates of the index of the
  // names, and is held to the search of every entry.
  std::string Annotate(int16_t choice, const std::string& line, const std::string& stripped) {
    current = line;
    NullSink nothing;
    TextSink& out = choice == 0 ? static_cast<TextSink&>(nothing) : sink;
    const OutputChannel channel =
        choice < 0 ? OutputChannel::kListingFile : OutputChannel::kPrinter;
    const size_t before = sink.bytes().size();
    const SourceLine stripped_line(stripped);
    index.Annotate(index.Candidates(stripped_line), stripped_line, current, channel, codes, out);

    PrintedLine every_entry(line);
    StringSink every_entry_out;
    TextSink& reference = choice == 0 ? static_cast<TextSink&>(nothing) : every_entry_out;
    AnnotateEveryEntry(index, stripped_line, every_entry, channel, codes, reference);
    EXPECT_BYTES(current.view(), every_entry.view()) << line;
    EXPECT_BYTES(sink.bytes().substr(before), every_entry_out.bytes()) << line;
    return sink.bytes();
  }
  std::string Annotate(int16_t choice, const std::string& line) {
    return Annotate(choice, line, line);
  }

  static std::string PrinterLine(const std::string& annotation) {
    return std::string(kTab).append(kSmall).append(annotation).append(kNormal).append(kEnd);
  }
  static std::string FileLine(const std::string& annotation) {
    const std::string text = kSmall + annotation;
    return std::string(76 - text.size(), ' ') + text + kNormal + kEnd;
  }

  PrinterCodes codes;
  RoutineIndex index;
  PrintedLine current;
  StringSink sink;
};

TEST_F(AnnotateRoutinesTest, PrinterGetsTheAnnotationAheadAndTheNameIsMarked) {
  Routines({{"Init", kProcedure}, {"Max", kFunction}});
  EXPECT_BYTES(Annotate(1, "  x := Max(a, b);"), PrinterLine("{Func# 1}"));
  EXPECT_BYTES(current.view(), std::string("  x := ") + kOn + "Max" + kOff + "(a, b);");
}

TEST_F(AnnotateRoutinesTest, ListingFileRightAlignsTheAnnotationAtColumn76) {
  Routines({{"Init", kProcedure}, {"Max", kFunction}});
  const std::string out = Annotate(-1, "  Init;");
  EXPECT_BYTES(out, FileLine("{Proc# 1}"));
  // 65 blanks, then SmallPrintOn and the annotation ending in column 76, NormalPrint.
  EXPECT_EQ(out.find_first_not_of(' '), 65u);
  EXPECT_EQ(out.find(kNormal), 76u);
  EXPECT_EQ(out.find(kTab), std::string::npos);
  EXPECT_BYTES(current.view(), std::string("  ") + kOn + "Init" + kOff + ";");
}

TEST_F(AnnotateRoutinesTest, TwoDigitNumbersFillTheField) {
  // Init is the tenth procedure and Max the tenth function.
  std::vector<std::pair<std::string, RoutineKind>> routines;
  for (int i = 1; i <= 9; ++i)
    routines.emplace_back(std::string("P").append(std::to_string(i)), kProcedure);
  routines.emplace_back("Init", kProcedure);
  for (int i = 1; i <= 9; ++i)
    routines.emplace_back(std::string("F").append(std::to_string(i)), kFunction);
  routines.emplace_back("Max", kFunction);
  Routines(routines);
  EXPECT_BYTES(Annotate(2, "Init; Max;"), PrinterLine("{Proc#10}") + PrinterLine("{Func#10}"));
  sink = StringSink();
  EXPECT_BYTES(Annotate(-7, "Max;"), FileLine("{Func#10}"));
}

TEST_F(AnnotateRoutinesTest, SeveralNamesAreAnnotatedInTableOrder) {
  Routines({{"Init", kProcedure}, {"Max", kFunction}});
  EXPECT_BYTES(Annotate(1, "  y := Max(1, 2); Init;"),
               PrinterLine("{Proc# 1}") + PrinterLine("{Func# 1}"));
  EXPECT_BYTES(current.view(), std::string("  y := ") + kOn + "Max" + kOff + "(1, 2); " + kOn +
                                   "Init" + kOff + ";");
}

TEST_F(AnnotateRoutinesTest, ANameOnlyInACommentIsNotAnnotated) {
  Routines({{"Init", kProcedure}});
  EXPECT_EQ(Annotate(1, "  x := 1; { calls Init }", "  x := 1; "), "");
  EXPECT_EQ(current.str(), "  x := 1; { calls Init }");
}

TEST_F(AnnotateRoutinesTest, MarksGoToTheLeftmostOccurrenceInCurrentLine) {
  // Found in the code, marked in the comment further left.
  Routines({{"Init", kProcedure}});
  EXPECT_BYTES(Annotate(1, "{Init} Init;", "       Init;"), PrinterLine("{Proc# 1}"));
  EXPECT_BYTES(current.view(), std::string("{") + kOn + "Init" + kOff + "} Init;");
}

TEST_F(AnnotateRoutinesTest, ALaterEntryMayBeFoundInsideAnEarlierMark) {
  // The one-letter name E first occurs in the printed line inside the mark ESC E.
  Routines({{"Init", kProcedure}, {"E", kProcedure}});
  EXPECT_BYTES(Annotate(1, "  Init; E;"), PrinterLine("{Proc# 1}") + PrinterLine("{Proc# 2}"));
  EXPECT_BYTES(current.view(), std::string("  \x1b") + kOn + "E" + kOff + "Init" + kOff + "; E;");
}

TEST_F(AnnotateRoutinesTest, OnlyTheLeftmostOccurrenceIsJudged) {
  Routines({{"Init", kProcedure}});
  EXPECT_EQ(Annotate(1, "  InitAll; Init;"), "");
  EXPECT_EQ(current.str(), "  InitAll; Init;");
}

TEST_F(AnnotateRoutinesTest, ChoiceZeroWritesNothingButStillMarks) {
  Routines({{"Max", kFunction}});
  EXPECT_EQ(Annotate(0, "  Max;"), "");
  EXPECT_BYTES(current.view(), std::string("  ") + kOn + "Max" + kOff + ";");
}

TEST_F(AnnotateRoutinesTest, ATrailingBlankIsPartOfTheName) {
  Routines({{"Draw ", kProcedure}});
  EXPECT_EQ(Annotate(1, "  Draw(1, 2);"), "");
  EXPECT_EQ(current.str(), "  Draw(1, 2);");
  EXPECT_BYTES(Annotate(1, "  Draw (1, 2);"), PrinterLine("{Proc# 1}"));
  EXPECT_BYTES(current.view(), std::string("  ") + kOn + "Draw " + kOff + "(1, 2);");
}

TEST_F(AnnotateRoutinesTest, AnEmptyNameMatchesNoLine) {
  Routines({{"", kFunction}, {"Max", kFunction}});
  EXPECT_BYTES(Annotate(1, "  Max;"), PrinterLine("{Func# 2}"));
  EXPECT_BYTES(current.view(), std::string("  ") + kOn + "Max" + kOff + ";");
  Routines({{"", kFunction}});
  sink = StringSink();
  EXPECT_EQ(Annotate(1, "  x := 1;"), "");
  EXPECT_EQ(current.str(), "  x := 1;");
}

TEST_F(AnnotateRoutinesTest, NothingRecordedLeavesTheLine) {
  Routines({});
  EXPECT_EQ(Annotate(1, "  Init;"), "");
  EXPECT_EQ(current.str(), "  Init;");
}

TEST_F(AnnotateRoutinesTest, ANameMissingFromCurrentLineIsAnnotatedButNotMarked) {
  // An earlier stage put a code inside the name as the printed line holds it.
  Routines({{"Init", kProcedure}});
  EXPECT_BYTES(Annotate(1, "  In\x1bXit;", "  Init;"), PrinterLine("{Proc# 1}"));
  EXPECT_EQ(current.str(), "  In\x1bXit;");
}

TEST_F(AnnotateRoutinesTest, MarksKeepTheWholeOfALongLine) {
  Routines({{"Init", kProcedure}});
  Annotate(0, "Init;" + std::string(115, 'x'));
  EXPECT_BYTES(current.view(), kOn + std::string("Init") + kOff + ";" + std::string(115, 'x'));
  // A name at the end of a line of 120 gets both marks.
  Annotate(0, std::string(115, ' ') + "Init;");
  EXPECT_BYTES(current.view(), std::string(115, ' ') + kOn + "Init" + kOff + ";");
}

TEST_F(AnnotateRoutinesTest, EmptyCodesAreWrittenAsTheyStand) {
  Routines({{"Init", kProcedure}});
  codes[Code::kIndexTab] = "";
  codes[Code::kDeclMarkOn] = "";
  EXPECT_BYTES(Annotate(3, "Init;"), std::string(kSmall) + "{Proc# 1}" + kNormal + kEnd);
  EXPECT_BYTES(current.view(), std::string("Init") + kOff + ";");
}

// The index leaves out only entries that the search of every entry passes over: random
// tables (one-letter names, names that begin others, names with delimiters, code bytes
// or a trailing blank, names of 60 characters) and lines of up to 120 characters, with
// comments or codes in the printed line that the comment-free line lacks.
TEST_F(AnnotateRoutinesTest, TheIndexGivesWhatTheSearchOfEveryEntryGives) {
  std::mt19937 random(31337);
  const std::string alphabet = "aaAbE_1 .;([{}'\t\x1b\x81";
  auto text = [&](int max_length) { return RandomText(random, alphabet, max_length); };
  for (int trial = 0; trial < 5000; ++trial) {
    index = RoutineIndex();
    const int count = static_cast<int>(random() % (kRoutineLimit + 1));
    for (int k = 0; k < count; ++k) {
      index.Record(Name60(trial % 97 == 0 ? std::string(60, 'a') : text(4)),
                   random() % 2 ? kProcedure : kFunction);
    }
    index.NumberRoutines();
    const std::string stripped = trial % 5 == 0 ? text(120) : text(40);
    std::string line = stripped;
    if (trial % 3 == 0) line = std::string("{").append(text(10)).append("}").append(line);
    if (trial % 4 == 0 && !line.empty()) line.insert(random() % line.size(), kOn);
    sink = StringSink();
    Annotate(static_cast<int16_t>(static_cast<int>(random() % 3) - 1), line, stripped);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace listovane
