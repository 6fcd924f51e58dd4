/*
 * Feeds short source lines to a NestingTracker and checks the depth, the annotation's text and
 * place, and the reported close of the outermost block. The table tests go through NestingState,
 * which calls the overload that looks up the block words itself and keeps the result.
 * AnnotationFits is tested directly around the limit. The closing random test runs MarkCaseBlocks
 * first and hands its words to the other overload, comparing both stages with reference versions
 * line by line.
 */
#include "styles/nesting.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "block_word_lines.h"
#include "bytes_view.h"
#include "reference/case_blocks_as_written.h"
#include "reference/nesting_as_written.h"
#include "styles/case_blocks.h"

namespace listovane {
namespace {

// Both codes are three bytes long, while SetAnnotation copies eight bytes for a code and moves on
// by its length, so padding that slipped into the text would show between these marks.
PrinterCodes MarkedCodes() {
  PrinterCodes codes;
  codes[Code::kSmallPrintOn] = "<s>";
  codes[Code::kNormalPrint] = "<n>";
  return codes;
}

// A tracker fed one line at a time; what the last line gave is kept beside it.
struct NestingState {
  NestingTracker tracker;
  bool closed_outermost = false;

  explicit NestingState(int16_t depth = 0) : tracker(depth) {}
  void Track(std::string_view current, const SourceLine& stripped, const PrinterCodes& codes) {
    closed_outermost = tracker.Track(PrintedLine(current), stripped, codes);
  }
  int16_t depth() const { return tracker.nest_depth(); }
  AnnotationMode mode() const { return tracker.annotation().mode; }
  // Track resets only the mode on a line that leaves the depth unchanged; the text of an earlier
  // line stays, so it means something only while mode() is not kNone.
  std::string annotation() const { return tracker.annotation().text.str(); }
};

struct DepthCase {
  const char* line;
  int16_t before;
  int16_t after;
  const char* annotation;  // nullptr: none produced
};

TEST(NestingTracker, CountsOpeningsAndClosings) {
  // What counts is the net change: `begin case x of beGin` gains one for the first form and one
  // for the marker, and `begin x end` cancels out. `legend end` stays at 1 because the leftmost
  // `end` lies inside `legend`. Digits are cut by division: 1000 / 10 gives 100, while -100 has
  // room for two digits after its sign and shows as -10.
  const DepthCase cases[] = {
      {"begin", 0, 1, "<s>{begin= 1}<n>"},
      {"  end;", 1, 0, "<s>{end  = 1}<n>"},
      {"    begin", 2, 3, "<s>{begin= 3}<n>"},
      {"    end", 3, 2, "<s>{end  = 3}<n>"},
      {"Begin", 0, 1, "<s>{begin= 1}<n>"},
      {"BEGIN", 0, 1, "<s>{begin= 1}<n>"},
      {"End.", 1, 0, "<s>{end  = 1}<n>"},
      {"END;", 1, 0, "<s>{end  = 1}<n>"},
      // The marker is counted besides a "begin".
      {"  case x of beGin", 0, 1, "<s>{begin= 1}<n>"},
      {"begin case x of beGin", 0, 2, "<s>{begin= 2}<n>"},
      {"begin x end", 3, 3, nullptr},
      {"end else begin", 3, 3, nullptr},
      // One opening and one closing at most.
      {"begin begin", 0, 1, "<s>{begin= 1}<n>"},
      {"end end", 2, 1, "<s>{end  = 2}<n>"},
      // Only the first form found is tested, and only its leftmost occurrence.
      {"beginx begin", 0, 0, nullptr},
      {"beginx Begin", 0, 0, nullptr},
      {"xBegin BEGIN", 0, 0, nullptr},
      {"Begin BEGIN", 0, 1, "<s>{begin= 1}<n>"},
      {"legend end", 1, 1, nullptr},
      {"Ending END", 1, 1, nullptr},
      {"bEgin", 0, 0, nullptr},
      // Below zero: the annotation shows the depth before the closing line.
      {"end.", 0, -1, "<s>{end  = 0}<n>"},
      {"begin", -1, 0, "<s>{begin= 0}<n>"},
      {"end", -9, -10, "<s>{end  = -9}<n>"},
      // At most three characters of the number.
      {"begin", 999, 1000, "<s>{begin= 100}<n>"},
      {"end", -100, -101, "<s>{end  = -10}<n>"},
  };
  const PrinterCodes codes = MarkedCodes();
  for (const auto& test_case : cases) {
    NestingState nesting(test_case.before);
    nesting.Track(test_case.line, test_case.line, codes);
    EXPECT_EQ(nesting.depth(), test_case.after) << test_case.line;
    if (test_case.annotation != nullptr) {
      EXPECT_EQ(nesting.annotation(), test_case.annotation) << test_case.line;
      EXPECT_EQ(nesting.mode(), AnnotationMode::kSameLine) << test_case.line;
    } else {
      EXPECT_EQ(nesting.mode(), AnnotationMode::kNone) << test_case.line;
    }
  }
}

TEST(NestingTracker, SearchesOnlyTheStrippedLine) {
  NestingState nesting;
  nesting.Track("x := 1; { begin }", "x := 1; ", MarkedCodes());
  EXPECT_EQ(nesting.depth(), 0);
  // Searching the printed text would find both words here and leave the depth at 0; the 1 shows
  // that only the opening counted.
  nesting.Track("begin { end }", "begin ", MarkedCodes());
  EXPECT_EQ(nesting.depth(), 1);
}

TEST(NestingTracker, NestedBlocksCloseWithTheirOwnNumbers) {
  const char* lines[] = {"begin", "begin", "begin", "end", "end", "end"};
  const char* expected[] = {"{begin= 1}", "{begin= 2}", "{begin= 3}",
                            "{end  = 3}", "{end  = 2}", "{end  = 1}"};
  PrinterCodes codes;  // empty codes: the bare texts
  NestingState nesting;
  for (int i = 0; i < 6; ++i) {
    nesting.Track(lines[i], lines[i], codes);
    EXPECT_EQ(nesting.annotation(), expected[i]) << i;
  }
}

TEST(NestingTracker, AnnotationGoesOnItsOwnLineWhenTheLineIsLong) {
  const PrinterCodes codes = MarkedCodes();
  const SourceLine stripped = "begin ";
  struct {
    int comment_length;
    AnnotationMode mode;
  } cases[] = {
      // 6 + (86 - 6) * 3 / 4 = 66: fits.
      {80, AnnotationMode::kSameLine},
      // 6 + (87 - 6) * 3 / 4 = 66: fits.
      {81, AnnotationMode::kSameLine},
      // 6 + (88 - 6) * 3 / 4 = 67: does not.
      {82, AnnotationMode::kOwnLine},
  };
  for (const auto& test_case : cases) {
    NestingState nesting;
    // 81 extra characters weigh 243 / 4 = 60, cut from 60.75, and 82 weigh 246 / 4 = 61, so this
    // one character moves the width from 66 to 67.
    nesting.Track("begin " + std::string(test_case.comment_length, 'c'), stripped, codes);
    EXPECT_EQ(nesting.mode(), test_case.mode) << test_case.comment_length;
  }
  // A closing line is placed the same way.
  NestingState nesting(2);
  // No extra characters here: 64 blanks and three letters give a width of 67, the first that no
  // longer fits.
  nesting.Track(std::string(64, ' ') + "end", std::string(64, ' ') + "end", codes);
  EXPECT_EQ(nesting.mode(), AnnotationMode::kOwnLine);
}

// Whether the line closes the outermost block, which ends a routine's body for the
// local-variable stage (see LocalTracker::OutermostBlockClosed).
TEST(NestingTracker, TellsWhenTheOutermostBlockCloses) {
  struct {
    const char* name;
    const char* line;
    int16_t depth;
    bool closed;
  } cases[] = {
      {"the outermost block", "end;", 1, true},
      {"an inner block", "end;", 2, false},
      {"below zero", "end;", 0, false},
      {"an opening", "begin", 0, false},
      {"an opening and a closing", "begin end", 1, false},
  };
  for (const auto& test_case : cases) {
    // Only a net fall from depth 1 gives true. From 0 the same line goes to -1, and `begin end` is
    // back at 1 before the depths are compared, so both give false.
    NestingState nesting(test_case.depth);
    nesting.Track(test_case.line, test_case.line, MarkedCodes());
    EXPECT_EQ(nesting.closed_outermost, test_case.closed) << test_case.name;
  }
}

TEST(NestingTracker, UnchangedDepthGivesNoAnnotation) {
  NestingState nesting(1);
  nesting.Track(std::string(70, ' ') + "end", std::string(70, ' ') + "end", MarkedCodes());
  // The next line can prove that the mode is reset only if this one set it, hence the ASSERT. The
  // fall from 1 to 0 also set closed_outermost, which the next call must turn back to false.
  ASSERT_EQ(nesting.mode(), AnnotationMode::kOwnLine);
  nesting.Track("begin end", "begin end", MarkedCodes());
  EXPECT_EQ(nesting.depth(), 0);
  EXPECT_EQ(nesting.mode(), AnnotationMode::kNone);
  EXPECT_FALSE(nesting.closed_outermost);
}

TEST(NestingTracker, EpsonFxAnnotation) {
  PrinterCodes codes;
  codes[Code::kSmallPrintOn] = "\x1B\x0F";
  codes[Code::kNormalPrint] = "\x1B\x50\x12";
  NestingState nesting;
  nesting.Track("begin", "begin", codes);
  // The codes have two and three bytes, so the closing code starts at offset 2 + 8 + 1 + 1 = 12.
  // In the literal the brace ends the hex escape, as it is no hex digit.
  EXPECT_BYTES(nesting.annotation(), "\x1B\x0F{begin= 1}\x1B\x50\x12");
  nesting.Track("end;", "end;", codes);
  EXPECT_BYTES(nesting.annotation(), "\x1B\x0F{end  = 1}\x1B\x50\x12");
}

TEST(AnnotationFits, WeighsTheExtraCharactersAtThreeQuarters) {
  // The 65/70 row tells truncation from rounding down: -15 / 4 taken as -4 would give 66, which
  // fits.
  struct {
    int printed;
    int bare;
    bool fits;
  } cases[] = {
      {66, 66, true},  {67, 67, false}, {69, 60, true},  // 60 + 27 / 4 = 66
      {70, 60, false},                                   // 60 + 30 / 4 = 67
      {40, 46, true},                                    // 46 + (-18 / 4 = -4) = 42
      {65, 70, false},  // 70 + (-15 / 4 = -3) = 67: truncated toward zero, not down
      {0, 0, true},
  };
  for (const auto& test_case : cases) {
    EXPECT_EQ(AnnotationFits(kAnnotationLimit, PrintedLine(std::string(test_case.printed, 'p')),
                             SourceLine(std::string(test_case.bare, 'b'))),
              test_case.fits)
        << test_case.printed << "/" << test_case.bare;
  }
}

// The case and record stage and this one, line after line, against both as first
// written: the depth, the annotation and its place, and the close of the outermost block.
TEST(NestingTracker, AgreesWithTheStageAsFirstWritten) {
  std::mt19937 random(17);
  // The ten characters of the last text are cut to the six a code can hold, and `123456` fills a
  // code exactly.
  const std::string_view code_texts[] = {"", "<s>", "\x1B\x0F", "123456", "}", "{end  = 9}"};
  // The larger starts lie next to changes in the number of characters and at the ends of the
  // 16-bit range, where one more opening takes 32767 to -32768.
  const int16_t depths[] = {0, 1, -1, 9, 99, 100, 999, -99, -100, 32767, -32768};
  for (int run = 0; run < 400; ++run) {
    PrinterCodes codes;
    codes[Code::kSmallPrintOn] = code_texts[random() % std::size(code_texts)];
    codes[Code::kNormalPrint] = code_texts[random() % std::size(code_texts)];
    const int16_t depth = depths[random() % std::size(depths)];
    NestingTracker tracker(depth);
    reference::Nesting expected(depth);
    for (int i = 0; i < 100; ++i) {
      const std::string text =
          i < static_cast<int>(std::size(testing::kTrickyBlockLines)) && run == 0
              ? std::string(testing::kTrickyBlockLines[i])
              : testing::RandomBlockLine(random);
      // The printed line holds the comments and codes the stripped one lacks.
      const PrintedLine current = text + std::string(random() % 60, 'c');
      SourceLine stripped = testing::WithStaleTail(text);
      SourceLine expected_stripped = stripped;
      reference::MarkCaseBlocks(expected_stripped);
      const bool closed_expected = expected.Track(current, expected_stripped, codes);
      const BlockWords words = MarkCaseBlocks(stripped);
      // The lines are compared first, since a difference here would carry into the nesting
      // results. ASSERT ends the test because both depths run on into the following lines.
      ASSERT_EQ(stripped.str(), expected_stripped.str());
      const bool closed = tracker.Track(current, stripped, words, codes);
      const std::string where = std::string("\"")
                                    .append(stripped.str())
                                    .append("\" at depth ")
                                    .append(std::to_string(expected.depth()));
      ASSERT_EQ(tracker.nest_depth(), expected.depth()) << where;
      ASSERT_EQ(closed, closed_expected) << where;
      ASSERT_EQ(tracker.annotation().mode, expected.annotation().mode) << where;
      if (expected.annotation().mode != AnnotationMode::kNone) {
        ASSERT_EQ(tracker.annotation().text.str(), expected.annotation().text.str()) << where;
      }
      // The tracker that scans the line itself agrees too.
      NestingTracker scanning(tracker.nest_depth());
      reference::Nesting again(tracker.nest_depth());
      ASSERT_EQ(scanning.Track(current, SourceLine(text), codes),
                again.Track(current, SourceLine(text), codes))
          << text;
      ASSERT_EQ(scanning.nest_depth(), again.depth()) << text;
    }
  }
}

}  // namespace
}  // namespace listovane
