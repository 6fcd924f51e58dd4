// Source lines of megabytes, read in pieces: the listing is the one their first
// characters give, and the copy is the one the scan of each whole line gives, with marks
// of two bytes, directives, literals and the blank between two words split between two
// reads of the file or at the end of a line's head, in every copy mode, at each kind of
// line end, a line end on a read's boundary among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "platform/memory_file_system.h"
#include "platform/text_reader.h"
#include "run/copy_scan.h"

namespace listovane::testing {
namespace {

// The bytes the program reads at a time, and those of a line it holds whole.
constexpr size_t kRead = size_t{64} * 1024;
constexpr size_t kHead = TextReader::kLongLineHead;

// A piece of code with the place where a read's end is put inside it.
struct Straddle {
  std::string text;
  size_t split;
};

// Each meets the boundary in the middle of what decides it: "(" and "*", "*" and ")",
// "/" and "/", an opening mark and its "$", a removed comment and the word after it,
// a literal's quotes.
const std::vector<Straddle> kStraddles = {
    {"x := a(*c*)b; ", 7},  {"x := a(*c*)b; ", 10}, {"x := a(*c*)b; ", 11},  {"a{$R+}b; ", 2},
    {"a(*$I x*)b; ", 3},    {"a(*$I x*)b; ", 2},    {"end{x}else; ", 6},     {"end{x}else; ", 3},
    {"end{x}else; ", 4},    {"s := 'a{b}(*'; ", 8}, {"s := ''; ", 6},        {"s := ''; ", 7},
    {"a(*)b*)c; ", 3},      {"a(*)b*)c; ", 4},      {"a(*x**)b; ", 5},       {"a(*x**)b; ", 6},
    {"a{}b; ", 2},          {"f(x); g (y); ", 2},   {"a := b / c * d; ", 7}, {"{ note } end;", 1},
    {"(* note *) end;", 2}, {"end(*x*)else; ", 3},  {"s := 'it''s'; ", 9},   {"a{x}{y}b; ", 4},
};

// The next place in a line begun at `line_start` where a piece of it ends: a read's end
// or the end of the line's head, the first of them after `at`.
size_t NextBoundary(size_t line_start, size_t at) {
  const size_t read_end = (at / kRead + 1) * kRead;
  const size_t head_end = line_start + kHead;
  return head_end > at && head_end < read_end ? head_end : read_end;
}

// Code up to `to`: assignments, then blanks.
void FillTo(std::string& text, size_t to) {
  while (text.size() + 12 <= to) text += "x := x + 1; ";
  text.append(to - text.size(), ' ');
}

// A source of long lines: each holds `per_line` of the straddles in turn, each across a
// boundary, and ends with its own kind of line end; then lines whose line end meets a
// read's end, lines of the head's length and one more, a line comment across a boundary,
// and a long last line without a line end.
std::string LongLineSource() {
  std::string text =
      "PROGRAM Long; { caf\xC3\xA9 }\r\n{ a comment that opens before the long lines\r\n";
  const char* const ends[] = {"\r\n", "\n", "\r"};
  size_t next = 0;
  for (int line = 0; line < 12; ++line) {
    const size_t start = text.size();
    for (int i = 0; i < 4; ++i) {
      const Straddle& straddle = kStraddles[next++ % kStraddles.size()];
      // Room for the filler: a boundary at least a few bytes away.
      const size_t boundary = NextBoundary(start, text.size() + straddle.split + 16);
      FillTo(text, boundary - straddle.split);
      text += straddle.text;
    }
    text += "} (* one more comment over lines";
    text += ends[line % 3];
  }
  // Line ends at a read's end: a CR LF whose CR ends a read, a lone CR that does, and
  // line ends that begin a read, right after the line's last byte.
  const struct {
    const char* end;
    size_t before;  // of the end's bytes, those in the read before the boundary
  } line_ends[] = {{"\r\n", 1}, {"\r\n", 0}, {"\n", 0}, {"\r", 0}, {"\r", 1}, {"\n", 1}};
  for (const auto& line_end : line_ends) {
    const size_t line_start = text.size();
    FillTo(text, NextBoundary(line_start, line_start + kHead + 100) - line_end.before);
    text += line_end.end;
  }
  text += "*) y := 2;\r\n";
  for (const size_t length : {kHead, kHead + 1, kHead - 1}) {
    const size_t line_start = text.size();
    text += "{x}";
    FillTo(text, line_start + length);
    text += "\r\n";
  }
  const size_t comment_start = text.size();
  FillTo(text, NextBoundary(comment_start, comment_start + kHead + 10) - 1);
  text += "// {not a comment (* nor this\r\n";
  const size_t last_start = text.size();
  text += "s := '";
  FillTo(text, NextBoundary(last_start, last_start + 3 * kRead) + 3);
  text += "{'} end.";
  return text;
}

// The lines of `text` by LF, CR LF or a lone CR, whole.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end;
    if (at < text.size()) at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }
  return lines;
}

// The copy the scan of whole lines gives.
std::string WholeLineCopy(const std::string& text, CopyMode mode) {
  StringSink copy;
  CopyScan scan(mode);
  for (const std::string& line : Lines(text)) scan.CopyLine(line, copy);
  return copy.bytes();
}

// `text` with every line cut to its first 1000 bytes, its line ends as they are.
std::string CutLines(const std::string& text) {
  std::string cut;
  size_t length = 0;
  for (const char letter : text) {
    if (letter == '\r' || letter == '\n') {
      length = 0;
    } else if (++length > 1000) {
      continue;
    }
    cut += letter;
  }
  return cut;
}

TEST(LongLinesEndToEnd, ALineInPiecesListsAsItsStartAndCopiesAsAWhole) {
  const std::string source = LongLineSource();
  ASSERT_GT(source.size(), 40 * kRead);
  const struct {
    const char* parameter;
    CopyMode mode;
  } modes[] = {{"/0", CopyMode::kNone},
               {"/1", CopyMode::kWithoutParenComments},
               {"/2", CopyMode::kWithoutBraceComments},
               {"/3", CopyMode::kWithoutComments}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.parameter);
    BinaryRun run;
    run.Write("LONG.PAS", source);
    run.Write("cut/LONG.PAS", CutLines(source));
    std::filesystem::last_write_time(run.dir() / "cut/LONG.PAS",
                                     std::filesystem::last_write_time(run.dir() / "LONG.PAS"));
    const RunResult result = run.Run({"/LONG.PAS", "/-1", mode.parameter});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const RunResult cut = run.Run({"/LONG.PAS", "/-1", mode.parameter}, "", "cut");
    ASSERT_EQ(cut.exit_code, 0) << cut.err;
    EXPECT_EQ(result.out, cut.out);
    const std::string listing = run.Read("LONG.txt");
    EXPECT_FALSE(listing.empty());
    EXPECT_TRUE(listing == run.Read("cut/LONG.txt")) << "the listings differ";
    if (mode.mode == CopyMode::kNone) {
      EXPECT_FALSE(run.Exists("LONG.pxs"));
    } else {
      const std::string copy = run.Read("LONG.pxs");
      const std::string expected = WholeLineCopy(source, mode.mode);
      ASSERT_EQ(copy.size(), expected.size());
      EXPECT_TRUE(copy == expected)
          << "the copy differs at byte "
          << std::mismatch(copy.begin(), copy.end(), expected.begin()).first - copy.begin();
    }
  }
}

}  // namespace
}  // namespace listovane::testing
