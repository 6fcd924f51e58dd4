// Bytes the printer does not know, commands cut off by the end of the stream, text
// above 7F in each encoding, and arbitrary input: never a crash or a hang, the runs
// always stay on the sheet, and every back end draws them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../fuzz/preview_fuzz_input.h"
#include "bytes_view.h"
#include "child_process.h"
#include "preview/ansi_writer.h"
#include "preview/html_writer.h"
#include "preview/pdf_writer.h"
#include "preview/sheet_layout.h"
#include "preview/testing_runs.h"
#include "scratch_directory.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using testing::Runs;

const CommandSet kFx = CommandSet::kEpsonFx;

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
const CommandSet kIbm = CommandSet::kIbm;

TEST(UnknownCommands, EscapeAndLetterPassedOver) {
  EXPECT_EQ(Runs("\x1Bzab", kFx), std::vector<std::string>{"1:0 @0 w12 pica - ab"});
  EXPECT_EQ(Runs("\x1B\x01"
                 "ab",
                 kIbm),
            std::vector<std::string>{"1:0 @0 w12 pica - ab"});
}

TEST(UnknownCommands, ParametersOfCommandsNotShownAreConsumed) {
  const std::vector<std::string> ab{"1:0 @0 w12 pica - ab"};
  EXPECT_EQ(Runs("\x1B"
                 "3\x18"
                 "ab",
                 kFx),
            ab);                                       // line spacing n/216
  EXPECT_EQ(Runs("\x1BK\x03\x00xyzab"s, kFx), ab);     // three columns of graphics
  EXPECT_EQ(Runs("\x1B*\x01\x02\x00xyab"s, kFx), ab);  // ESC * m n1 n2
  EXPECT_EQ(Runs("\x1B"
                 "B\x02\x04\x00"
                 "ab"s,
                 kFx),
            ab);  // vertical tab stops
  EXPECT_EQ(Runs("\x1BJ\x18"
                 "ab",
                 kIbm),
            ab);
  EXPECT_EQ(Runs("\x1BL\x02\x00xyab"s, kIbm), ab);
}

TEST(TruncatedCommands, DroppedAtTheEnd) {
  const std::vector<std::string> ab{"1:0 @0 w12 pica - ab"};
  for (const std::string& tail :
       {"\x1B"s,
        "\x1B"
        "C"s,
        "\x1B"
        "C\x00"s,
        "\x1B"
        "D\x05"s,
        "\x1BK\x05"s, "\x1BK\xFF\xFF"s, "\x1B-"s, "\x1B&\x00\x41"s, "\x9B"s}) {
    EXPECT_EQ(Runs("ab" + tail, kFx), ab) << ::listovane::testing::Readable(tail);
  }
  for (const std::string& tail : {"\x1B"s, "\x1BX\x02"s, "\x1B%"s,
                                  "\x1B"
                                  "5"s,
                                  "\x1BY\x09"s}) {
    EXPECT_EQ(Runs("ab" + tail, CommandSet::kOkidata), ab) << ::listovane::testing::Readable(tail);
  }
}

TEST(Encodings, HighBytes) {
  // Epson reads 80 to 9F as control codes; A0 up print from code page 437.
  EXPECT_EQ(Runs("\x81\xA0", kFx), std::vector<std::string>{"1:0 @0 w12 pica - á"});
  EXPECT_EQ(Runs("\x81\xB3\xE1", kIbm), std::vector<std::string>{"1:0 @0 w12 pica - ü│ß"});
  EXPECT_EQ(Runs("\xE9\x85", kIbm, Encoding::kLatin1),
            std::vector<std::string>{"1:0 @0 w12 pica - é\xEF\xBF\xBD"});
}

TEST(Encodings, Utf8SequenceIsOneCellEvenWithA9BInside) {
  // U+011B is C4 9B: in UTF-8 one character; in code page 437 a box line and then
  // an escape that makes the "E" emphasize the "a".
  EXPECT_EQ(Runs("\xC4\x9B"
                 "Ea",
                 kFx, Encoding::kUtf8),
            std::vector<std::string>{"1:0 @0 w12 pica - ěEa"});
  EXPECT_EQ(Runs("\xC4\x9B"
                 "Ea",
                 kFx, Encoding::kCp437),
            (std::vector<std::string>{"1:0 @0 w12 pica - ─", "1:0 @12 w12 pica E a"}));
  // A lone 9B is still an escape, and a broken sequence prints the replacement.
  EXPECT_EQ(Runs("\x9B\x45"
                 "a\xC3(",
                 kFx, Encoding::kUtf8),
            std::vector<std::string>{"1:0 @0 w12 pica E a\xEF\xBF\xBD("});
}

// The sheet holds every run: inside the print area (a lone double-width cell may
// stand past a margin that leaves less room) and on a line of its form; laid out on
// the paper, every run once, its whole line on a sheet.
void ExpectOnTheSheet(const Document& document) {
  ASSERT_FALSE(document.pages.empty());
  size_t runs = 0;
  for (const Page& page : document.pages) {
    EXPECT_GE(page.lines, 1);
    runs += page.runs.size();
    for (const Run& run : page.runs) {
      EXPECT_GE(run.x, 0);
      EXPECT_LE(run.end(), kPrintAreaWidth + 2 * PitchCell(Pitch::kPica));
      EXPECT_GE(run.line, 0);
      EXPECT_LT(run.line, page.lines);
      EXPECT_FALSE(run.text.empty());
    }
  }
  size_t placed_runs = 0;
  size_t off_the_sheet = 0;
  for (const Sheet& sheet : LayOutSheets(document, kDefaultTopOfForm)) {
    placed_runs += sheet.runs.size();
    for (const PlacedRun& placed : sheet.runs) {
      if (placed.top < 0 || placed.top + kPositionsPerLine > sheet.height()) ++off_the_sheet;
    }
  }
  EXPECT_EQ(placed_runs, runs);
  EXPECT_EQ(off_the_sheet, 0u);
}

// Every back end draws the sheets of any stream, in both looks: the sanitizers of the
// test build watch them.
void ExpectDrawn(const Document& document, bool with_pdf) {
  const std::vector<Sheet> sheets = LayOutSheets(document, kDefaultTopOfForm);
  for (const Look look : {Look::kType, Look::kDots}) {
    EXPECT_TRUE(RenderHtml(sheets, "x", look).ends_with("</html>\n"));
    if (with_pdf && PdfSupported()) {
      const listovane::ScratchDirectory scratch;
      PdfSettings settings;
      settings.look = look;
      WritePdf(sheets, scratch / "x.pdf", settings);
      EXPECT_TRUE(listovane::testing::Slurp(scratch / "x.pdf").starts_with("%PDF-"));
    }
  }
  EXPECT_FALSE(RenderAnsi(sheets).empty());
}

TEST(ArbitraryBytes, NeverOffTheSheetAndAlwaysDrawn) {
  std::mt19937 random(20240607);
  // Bytes weighted towards the ones that start commands, so that many sequences
  // with random parameters are read.
  const std::string interesting =
      "\x1B\x9B\x0E\x0F\x12\x14\x09\x0A\x0C\x0D@CNODQlMPEFGHW-45a!w:X%KL*^&B"s;
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 3000, '\0');
    for (char& byte : bytes) {
      byte = random() % 3 == 0 ? interesting[random() % interesting.size()]
                               : static_cast<char>(random() % 256);
    }
    for (const CommandSet set :
         {kFx, CommandSet::kEpsonMx, CommandSet::kPanasonic, kIbm, CommandSet::kOkidata}) {
      for (const Encoding encoding : {Encoding::kCp437, Encoding::kUtf8}) {
        const Document document = Interpret(bytes, set, encoding);
        ExpectOnTheSheet(document);
        if (round % 100 == 0) ExpectDrawn(document, round == 0 && set == kFx);
      }
    }
    if (::testing::Test::HasFailure()) break;
  }
  ReleasePdfResources();
}

// Streams at the edges of the printer model, each read in pieces of several sizes, on
// every command set and at several tops of form, as the fuzz target reads its inputs:
// the same sheets as read whole, every line on its sheet, every back end drawing them.
TEST(HostileStreams, ReadInPiecesAndDrawn) {
  const std::string esc = "\x1B";
  std::string long_tabs = esc + "D";
  for (int column = 1; column < 200; ++column) long_tabs.push_back(static_cast<char>(column));
  // Profile 4's set-up strings and an emphasized, underlined name, with 9B as escape.
  const std::string nine_b =
      "\x9B@\x9B"
      "CB\x9BN\x04\x9B"
      "E\x9B-\x01name\x9B"
      "F\r\n";
  const std::string streams[] = {
      esc + "C\x00"s + Repeat("line\r\n", 70),                 // ESC C 0: no length
      esc + "C\x00\xFF"s + Repeat("x\r\n", 200),               // ESC C NUL 255: too long a form
      esc + "C\x00\x16"s + Repeat("x\r\n", 140) + "\x0C\x0C",  // 22 in, blank forms
      Repeat("\x0E", 500) + Repeat("W", 200),                  // SO without end, a long line
      long_tabs + "\x00\ta\tb\tc\r\n"s,
      esc + "l\xFF" + esc + "Q\xFF" + "margins\r\n",  // margins past the page
      esc + "l\x4F\x0EZ\r\n" + esc + "Q\x01" + "ab\r\n",
      esc + "X\xFF\x01" + "ibm margins\r\n",
      nine_b,
      Repeat("x\r", 300) + Repeat("\b", 50) + "y",  // overprinting
      esc + "N\x04" + esc + "CB" + Repeat("\n", 300),
      esc + "K\xFF\xFF" + std::string(64, '\0'),  // a bit image cut off
      Repeat("\x0C", 100) + "end",
      esc + "C\x01\x0C" + esc + "C\x02\x0C" + esc + "C\x03\x0C" + "x",
  };
  for (const std::string& stream : streams) {
    for (const uint8_t set_and_encoding : {0, 1, 2, 3, 4, 5 + 3, 10 + 4}) {
      for (const uint8_t top : {0, 7, 220}) {
        for (const uint8_t pieces : {1, 77}) {
          const std::string input = std::string{static_cast<char>(set_and_encoding),
                                                static_cast<char>(top), static_cast<char>(pieces)} +
                                    stream;
          EXPECT_EQ(
              fuzzing::PreviewFinding(reinterpret_cast<const uint8_t*>(input.data()), input.size()),
              "")
              << ::listovane::testing::Readable(input);
        }
      }
    }
  }
}

}  // namespace
}  // namespace listovane::preview
