// The copy's scan, a table of source lines and the text kept of each in a copy mode:
// literals, both kinds of comment and each inside the other, directives, the blank
// between two words, comments over several lines, long lines, raw bytes.
#include "run/copy_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_view.h"
#include "case_names.h"
#include "platform/memory_file_system.h"
#include "run/copy_writer.h"
#include "text/bounded.h"
#include "text/read_slack.h"

namespace listovane {
namespace {

struct ScanCase {
  const char* what;
  CopyMode mode;
  std::vector<std::string> lines;
  std::vector<std::string> kept;  // one per line
};

void PrintTo(const ScanCase& test_case, std::ostream* os) {
  *os << test_case.what << " (mode " << static_cast<int>(test_case.mode) << ")";
}

constexpr CopyMode kNone = CopyMode::kNone;
constexpr CopyMode kParen = CopyMode::kWithoutParenComments;
constexpr CopyMode kBrace = CopyMode::kWithoutBraceComments;
constexpr CopyMode kBoth = CopyMode::kWithoutComments;

// The description and the mode: one line may be scanned in several modes.
std::string ScanCaseName(const ::testing::TestParamInfo<ScanCase>& info) {
  return listovane::testing::CaseName(std::string(info.param.what) + " mode " +
                                      std::to_string(static_cast<int>(info.param.mode)));
}

class CopyScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CopyScanTable, KeepsWhatTheModeKeeps) {
  const ScanCase& test_case = GetParam();
  ASSERT_EQ(test_case.lines.size(), test_case.kept.size()) << test_case.what;
  CopyScan scan(test_case.mode);
  for (size_t i = 0; i < test_case.lines.size(); ++i) {
    EXPECT_BYTES(scan.KeepLine(test_case.lines[i]), test_case.kept[i])
        << test_case.what << ", line " << i + 1;
  }
}

// The copy of `lines` as CopyLine writes them whole, and as CopyPiece writes them when
// each line is cut into pieces by `cuts` (the offsets of the cuts in a line of that many
// bytes; a cut past the line's end gives an empty piece).
std::string CopiedWhole(CopyMode mode, const std::vector<std::string>& lines) {
  StringSink copy;
  CopyScan scan(mode);
  for (const std::string& line : lines) scan.CopyLine(line, copy);
  return copy.bytes();
}

template <typename Cuts>
std::string CopiedInPieces(CopyMode mode, const std::vector<std::string>& lines, Cuts cuts) {
  StringSink copy;
  CopyScan scan(mode);
  for (const std::string& line : lines) {
    size_t from = 0;
    for (const size_t cut : cuts(line.size())) {
      const size_t to = std::max(from, std::min(cut, line.size()));
      scan.CopyPiece(std::string_view(line).substr(from, to - from), copy);
      from = to;
    }
    scan.CopyPiece(std::string_view(line).substr(from), copy);
    scan.EndPieces(copy);
  }
  return copy.bytes();
}

// A line as the reader hands out one with its marks: padded (see text/read_slack.h) and
// readable SourceLine::kWholeCopy bytes from its start, in storage of just that size, so
// that AddressSanitizer sees a read or a copy from further on. The bytes past the line
// are marks and closing marks of every kind: a search that takes them for the line's
// shows in what it keeps.
class PaddedLine {
 public:
  explicit PaddedLine(std::string_view line)
      : bytes_(std::max(line.size() + kReadSlack - 1, SourceLine::kWholeCopy)), size_(line.size()) {
    static constexpr std::string_view kSlack = "}*)'{(*/";
    for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = kSlack[i % kSlack.size()];
    std::copy(line.begin(), line.end(), bytes_.begin());
  }
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::vector<char> bytes_;
  size_t size_;
};

// An output whose buffer of `capacity` bytes is shown as room, as an output file shows
// its own, and is written out when a write does not fit: a line put together in the
// room and one that goes through Write both reach bytes().
class RoomSink : public TextSink {
 public:
  explicit RoomSink(size_t capacity) : buffer_(capacity) { Empty(); }
  void Write(std::string_view bytes) override {
    Flush();
    bytes_.append(bytes);
  }
  void Flush() override {
    bytes_.append(buffer_.data(), static_cast<size_t>(room_start() - buffer_.data()));
    Empty();
  }
  const std::string& bytes() {
    Flush();
    return bytes_;
  }

 private:
  void Empty() { SetRoom(buffer_.data(), buffer_.data() + buffer_.size()); }

  std::vector<char> buffer_;
  std::string bytes_;
};

// Every line of the table cut in two at each offset, and in pieces of one byte: the
// marks of two bytes, the byte after an opening mark and the blank between two words
// across the cut.
TEST_P(CopyScanTable, LinesInPiecesAreCopiedAsWhole) {
  const ScanCase& test_case = GetParam();
  const std::string whole = CopiedWhole(test_case.mode, test_case.lines);
  size_t longest = 0;
  for (const std::string& line : test_case.lines) longest = std::max(longest, line.size());
  for (size_t cut = 0; cut <= longest; ++cut) {
    EXPECT_BYTES(
        CopiedInPieces(test_case.mode, test_case.lines, [cut](size_t) { return std::vector{cut}; }),
        whole)
        << test_case.what << ", cut at " << cut;
  }
  const auto bytes = [](size_t size) {
    std::vector<size_t> cuts(size);
    for (size_t i = 0; i < size; ++i) cuts[i] = i;
    return cuts;
  };
  EXPECT_BYTES(CopiedInPieces(test_case.mode, test_case.lines, bytes), whole)
      << test_case.what << ", bytes";
}

const std::string kLongCode(150, ' ');
const std::string kUtf8 =
    "Gr\xC3\xB6\xC3\x9F"
    "e";  // Größe

INSTANTIATE_TEST_SUITE_P(
    Literals, CopyScanTable,
    ::testing::Values(
        ScanCase{
            "a brace in a literal", kBrace, {"s := '{'; x := 1; { c }"}, {"s := '{'; x := 1; "}},
        ScanCase{
            "a paren opener in a literal", kParen, {"s := '(*'; (* c *) y"}, {"s := '(*';  y"}},
        ScanCase{
            "closing marks in a literal", kBoth, {"{ a } s := '}*)'; (* b *)"}, {" s := '}*)'; "}},
        ScanCase{"doubled quote",
                 kBoth,
                 {"s := 'it''s {no} (*no*)'; {c}"},
                 {"s := 'it''s {no} (*no*)'; "}},
        ScanCase{"empty literal", kBrace, {"s := ''; {c} t := '{';"}, {"s := '';  t := '{';"}},
        ScanCase{"an unclosed literal ends with its line",
                 kBrace,
                 {"s := 'abc {", "x := 1; {c}"},
                 {"s := 'abc {", "x := 1; "}},
        ScanCase{
            "a quote in a brace comment is text", kBrace, {"{ don't } x := 'a';"}, {" x := 'a';"}},
        ScanCase{
            "a quote in a paren comment is text", kParen, {"(* it's *) s := '}'"}, {" s := '}'"}}),
    ScanCaseName);

INSTANTIATE_TEST_SUITE_P(
    Comments, CopyScanTable,
    ::testing::Values(
        ScanCase{"two brace comments, blanks kept",
                 kBrace,
                 {"x := 1; { a } y := 2; { b }"},
                 {"x := 1;  y := 2; "}},
        ScanCase{"the other kind is kept", kParen, {"a {b} (*c*) d"}, {"a {b}  d"}},
        ScanCase{"a brace in a paren comment, removed",
                 kParen,
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1;"},
                 {" r := 1;"}},
        ScanCase{"a brace in a paren comment, kept",
                 kBrace,
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1; {c}"},
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1; "}},
        ScanCase{"a brace in a paren comment, both removed", kBoth, {"(* see { *) x {y}"}, {" x "}},
        ScanCase{"a paren opener in a brace comment, removed",
                 kBrace,
                 {"{ a (* b } x", "y *) z"},
                 {" x", "y *) z"}},
        ScanCase{"a paren opener in a brace comment, kept",
                 kParen,
                 {"{ a (* b } x", "y *) z"},
                 {"{ a (* b } x", "y *) z"}},
        ScanCase{
            "(*) opens and does not close", kParen, {"a (*) b", "c", "*) d"}, {"a ", "", " d"}},
        ScanCase{"(*) closed on its line", kBoth, {"a (*) b *) c"}, {"a  c"}},
        ScanCase{"(**) is a whole comment", kParen, {"a (**) b"}, {"a  b"}},
        ScanCase{"braces do not nest", kBrace, {"{ a { b } c }"}, {" c }"}},
        ScanCase{"a line comment is kept, marks in it open nothing",
                 kBoth,
                 {"x := 1; // a { b (* c ' d", "y := 2; {e}"},
                 {"x := 1; // a { b (* c ' d", "y := 2; "}},
        ScanCase{"a line comment in a brace comment is text",
                 kBrace,
                 {"{ a // b } x := 1; // {", "y"},
                 {" x := 1; // {", "y"}},
        ScanCase{"a line comment in a paren comment is text",
                 kParen,
                 {"(* a // *) x := 1 / 2; (* c *)"},
                 {" x := 1 / 2; "}},
        ScanCase{"a line comment in a literal is text",
                 kBrace,
                 {"s := 'http://x'; {c}"},
                 {"s := 'http://x'; "}},
        ScanCase{"a line comment after a removed comment", kBoth, {"a {x} // {y}"}, {"a  // {y}"}},
        ScanCase{"a comment over three lines",
                 kBoth,
                 {"a := 1; { one", "two (* *)", "three } b := 2;"},
                 {"a := 1; ", "", " b := 2;"}},
        ScanCase{"a paren comment over three lines, kept",
                 kBrace,
                 {"a := 1; (* one", "two { }", "three *) b := 2; {c}"},
                 {"a := 1; (* one", "two { }", "three *) b := 2; "}}),
    ScanCaseName);

INSTANTIATE_TEST_SUITE_P(
    Directives, CopyScanTable,
    ::testing::Values(
        ScanCase{"{$R+} kept, mode 1", kParen, {"{$R+} x {y} (*z*)"}, {"{$R+} x {y} "}},
        ScanCase{"{$R+} kept, mode 2", kBrace, {"{$R+} x {y} (*z*)"}, {"{$R+} x  (*z*)"}},
        ScanCase{"{$R+} kept, mode 3", kBoth, {"{$R+} x {y} (*z*)"}, {"{$R+} x  "}},
        ScanCase{"(*$I x*) kept, mode 1", kParen, {"(*$I x*) (*y*)"}, {"(*$I x*) "}},
        ScanCase{"(*$I x*) kept, mode 2", kBrace, {"(*$I x*) {y}"}, {"(*$I x*) "}},
        ScanCase{"(*$I x*) kept, mode 3", kBoth, {"(*$I x*) {y} (*z*)"}, {"(*$I x*)  "}},
        ScanCase{"a conditional between code",
                 kBoth,
                 {"uses {$IFDEF WINDOWS} WinCrt {$ENDIF} ;"},
                 {"uses {$IFDEF WINDOWS} WinCrt {$ENDIF} ;"}},
        ScanCase{"a directive over two lines",
                 kBoth,
                 {"{$IFDEF X", "  note } a {b}"},
                 {"{$IFDEF X", "  note } a "}},
        ScanCase{"a mark ending its line opens a comment",
                 kBoth,
                 {"x := 1; {", "$R+ } y", "z (*", "$I a *)"},
                 {"x := 1; ", " y", "z ", ""}},
        ScanCase{"a blank before the $: no directive", kBrace, {"{ $R+} x"}, {" x"}}),
    ScanCaseName);

INSTANTIATE_TEST_SUITE_P(
    WordsKeptApart, CopyScanTable,
    ::testing::Values(
        ScanCase{"end{x}else", kBrace, {"end{x}else"}, {"end else"}},
        ScanCase{"end{x}{y}else", kBrace, {"end{x}{y}else"}, {"end else"}},
        ScanCase{"end(*x*)else", kParen, {"end(*x*)else"}, {"end else"}},
        ScanCase{"digits and underscores", kBoth, {"a_1{x}2 b(*y*)_c"}, {"a_1 2 b _c"}},
        ScanCase{"a kept comment needs no blank", kParen, {"end{x}else"}, {"end{x}else"}},
        ScanCase{"a blank already there",
                 kBrace,
                 {"end {x}else", "end{x} else"},
                 {"end else", "end else"}},
        ScanCase{"not between two words",
                 kBrace,
                 {"a{x};", "({x}a)", "{x}b", "a{x}"},
                 {"a;", "(a)", "b", "a"}},
        ScanCase{"bytes above 7F are not word characters", kBrace, {"a{x}\xC3\xA9"}, {"a\xC3\xA9"}},
        ScanCase{"a comment over lines leaves the line break",
                 kBrace,
                 {"end{x", "}else"},
                 {"end", "else"}}),
    ScanCaseName);

INSTANTIATE_TEST_SUITE_P(
    Bytes, CopyScanTable,
    ::testing::Values(
        ScanCase{"a 200-character line is kept whole",
                 kBrace,
                 {kLongCode + "x := 1; { a late comment } y := 2;" + std::string(16, 'z')},
                 {kLongCode + "x := 1;  y := 2;" + std::string(16, 'z')}},
        ScanCase{"a comment past column 120 still opens",
                 kBrace,
                 {kLongCode + "{ open", "} x"},
                 {kLongCode, " x"}},
        ScanCase{"tabs and UTF-8 bytes kept",
                 kBrace,
                 {"\tx := '" + kUtf8 + "'; {\t" + kUtf8 + "}\t"},
                 {"\tx := '" + kUtf8 + "'; \t"}},
        ScanCase{"NUL and control bytes kept",
                 kBoth,
                 {std::string("a\0b\x1B", 4) + "{c}"},
                 {std::string("a\0b\x1B", 4)}},
        ScanCase{
            "no comment removed without a copy mode", kNone, {"a {b} (*c*)"}, {"a {b} (*c*)"}}),
    ScanCaseName);

TEST(CopyScan, LinesInsideARemovedCommentCountTowardsAnEmptyRun) {
  StringSink copy;
  CopyScan scan(CopyMode::kWithoutComments);
  for (const char* line : {"a;", "{ one", "two", "three", "four }", "", "   ", "", "", "", "b;"}) {
    scan.CopyLine(line, copy);
  }
  // The comment's five lines and the empty line after it are one run of which two are
  // written; the line of blanks ends it.
  EXPECT_BYTES(copy.bytes(), "a;\r\n\r\n\r\n   \r\n\r\n\r\nb;\r\n");
}

// The scan's rules taken one byte at a time, the plainest way they can be written, to
// check the scan (which jumps from mark to mark and copies only where it drops bytes)
// against: a literal runs to the next quote or the line's end; "{" opens a comment to
// the next "}", "(*" one to the next "*)" after it, "//" one to the line's end that is
// always kept; a "$" right after the opening mark
// makes a directive, kept in every mode; a removed comment opened and closed between
// two word characters leaves one blank.
class ByteByByteScan {
 public:
  explicit ByteByByteScan(CopyMode mode)
      : remove_brace_(mode == kBrace || mode == kBoth),
        remove_paren_(mode == kParen || mode == kBoth) {}

  std::string KeepLine(const std::string& line) {
    std::string kept;
    const size_t size = line.size();
    size_t at = 0;
    if (open_ != 0) at = Comment(line, 0, 0, kept);
    while (at < size) {
      if (line[at] == '\'') {
        kept += line[at++];
        while (at < size && line[at] != '\'') kept += line[at++];
        if (at < size) kept += line[at++];
      } else if (line[at] == '{' || (line[at] == '(' && at + 1 < size && line[at + 1] == '*')) {
        open_ = line[at];
        const size_t mark = open_ == '{' ? 1 : 2;
        const bool directive = at + mark < size && line[at + mark] == '$';
        removing_ = (open_ == '{' ? remove_brace_ : remove_paren_) && !directive;
        at = Comment(line, at, mark, kept);
      } else if (line[at] == '/' && at + 1 < size && line[at + 1] == '/') {
        kept += line.substr(at);
        at = size;
      } else {
        kept += line[at++];
      }
    }
    return kept;
  }

 private:
  static bool Word(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
  }

  // The open comment from `start`, its opening mark `mark` bytes long (0: the comment
  // goes on from the line before); returns the byte after it or the line's length.
  size_t Comment(const std::string& line, size_t start, size_t mark, std::string& kept) {
    const size_t size = line.size();
    size_t end = size;
    bool closed = false;
    for (size_t k = start + mark; k < size; ++k) {
      if (open_ == '{' ? line[k] == '}' : line[k] == '*' && k + 1 < size && line[k + 1] == ')') {
        end = k + (open_ == '{' ? 1 : 2);
        closed = true;
        break;
      }
    }
    if (!removing_) {
      kept += line.substr(start, end - start);
    } else if (closed && mark > 0 && !kept.empty() && Word(kept.back()) && end < size &&
               Word(line[end])) {
      kept += ' ';
    }
    if (closed) open_ = 0;
    return end;
  }

  bool remove_brace_;
  bool remove_paren_;
  char open_ = 0;  // '{' or '(' while a comment is open
  bool removing_ = false;
};

// Random lines from the bytes the scan reacts to, and others: letters of both cases,
// digits, "_", blanks, tabs, bytes above 7F and NUL among quotes, braces, parens, "*",
// "/" and "$"; from empty to 200 bytes, so that lines end inside and after the scan's
// loads of 4, 8, 16 and 64 bytes.
class LineMaker {
 public:
  explicit LineMaker(unsigned seed) : random_(seed) {}

  std::string Line() {
    static constexpr char kBytes[] = {'a', 'Z', '_', '0',  ' ', '\t', '{', '}',    '(',    ')',
                                      '*', '/', '/', '\'', '$', 'e',  'n', '\xC3', '\xFF', '\0'};
    std::uniform_int_distribution<size_t> pick(0, sizeof kBytes - 1);
    // Mostly code without a mark, as in real sources; sometimes dense with marks.
    std::uniform_int_distribution<int> plain(0, 9);
    std::uniform_int_distribution<size_t> length(0, 200);
    const bool dense = plain(random_) == 0;
    std::string line(length(random_), 'x');
    for (char& byte : line) {
      if (dense || plain(random_) == 0) byte = kBytes[pick(random_)];
    }
    return line;
  }

 private:
  std::mt19937 random_;
};

constexpr CopyMode kEveryMode[] = {kNone, kParen, kBrace, kBoth};

using ::listovane::testing::Readable;

TEST(CopyScan, KeepsWhatAByteByByteScanKeepsOfRandomSources) {
  LineMaker maker(20240601);
  for (int source = 0; source < 300; ++source) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(maker.Line());
    for (const CopyMode mode : kEveryMode) {
      CopyScan scan(mode);
      ByteByByteScan model(mode);
      for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(Readable(scan.KeepLine(lines[i])), Readable(model.KeepLine(lines[i])))
            << "source " << source << ", mode " << static_cast<int>(mode) << ", line " << i + 1
            << ": " << Readable(lines[i]);
      }
    }
  }
}

// Random sources, each line cut into random pieces (empty ones among them) or copied
// whole: the copy is the same as of whole lines, runs of empty lines and comments over
// several lines included.
TEST(CopyScan, RandomLinesInPiecesAreCopiedAsWhole) {
  LineMaker maker(424242);
  std::mt19937 random(99);
  for (int source = 0; source < 200; ++source) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(i % 7 == 0 ? std::string() : maker.Line());
    for (const CopyMode mode : kEveryMode) {
      StringSink copy;
      CopyScan scan(mode);
      for (const std::string& line : lines) {
        if (random() % 4 == 0) {
          scan.CopyLine(line, copy);
          continue;
        }
        std::uniform_int_distribution<size_t> step(0, 1 + random() % 40);
        for (size_t at = 0; at < line.size();) {
          const size_t size = std::min(step(random), line.size() - at);
          scan.CopyPiece(std::string_view(line).substr(at, size), copy);
          at += size;
        }
        scan.EndPieces(copy);
      }
      ASSERT_EQ(Readable(copy.bytes()), Readable(CopiedWhole(mode, lines)))
          << "source " << source << ", mode " << static_cast<int>(mode);
    }
  }
}

// A mark alone at each position of lines of every length up to 140, as the first and
// as the second mark of the line: each position of each load is seen, by KeepLine and
// by CopyLine, with the line's marks (of a padded line, put together in the copy's room)
// and without. A "(" and a "*" apart open nothing.
TEST(CopyScan, FindsAMarkAtEveryPositionOfEveryLength) {
  const std::string next = "x} y *) z";  // shows whether the scan took a comment to be open
  const PaddedLine padded_next(next);
  for (const std::string mark :
       {"'", "{", "(*", "//", "(", "}", "*", "/", "(a*", "*(", "( *", "/ /", "*)"}) {
    for (size_t length = 1; length <= 140; ++length) {
      for (size_t at = 0; at + mark.size() <= length; ++at) {
        for (const bool after_a_literal : {false, true}) {
          std::string line(length, 'a');
          line.replace(at, mark.size(), mark);
          if (after_a_literal && at >= 3) line.replace(0, 3, "'b'");
          CopyScan scan(kBoth);
          CopyScan copy_scan(kBoth);
          CopyScan marked_scan(kBoth);
          ByteByByteScan model(kBoth);
          const std::string kept = model.KeepLine(line);
          const std::string kept_next = model.KeepLine(next);
          ASSERT_EQ(scan.KeepLine(line), kept) << line;
          ASSERT_EQ(scan.KeepLine(next), kept_next) << line;
          StringSink copy;
          copy_scan.CopyLine(line, copy);
          copy_scan.CopyLine(next, copy);
          ASSERT_EQ(copy.bytes(), kept + "\r\n" + kept_next + "\r\n") << line;
          // The same with the marks of the lines given, as the reader finds them.
          RoomSink marked_copy(4096);
          const PaddedLine padded(line);
          marked_scan.CopyLine(padded.view(), MarkBytes::Of(line), marked_copy);
          marked_scan.CopyLine(padded_next.view(), MarkBytes::Of(next), marked_copy);
          ASSERT_EQ(marked_copy.bytes(), copy.bytes()) << line;
        }
      }
    }
  }
}

// CopyLine writes a line of code alone, and a line inside a comment that it does not
// close, as it is or not at all, without the scan; each other line as the scan keeps it.
// Both give what KeepLine and WriteCopyLine give, runs of empty lines and comments over
// several lines included, whether the line's marks are given (found by the reader) or
// not, or given for some lines only; and whether the copy's buffer shows no room, or
// room that lines reach the end of at every offset.
TEST(CopyScan, CopyLineWritesWhatKeepLineKeeps) {
  LineMaker maker(7);
  std::vector<std::string> lines = {
      "",   "",   "",    "a := 1;", "{ open", "",     "",       "",  "(* }",    "close }",
      "(*", "*)", "'{'", "b (c);",  "",       "{$I+", "x (* y", "}", "{ a * b", "c) d } e"};
  for (int i = 0; i < 3000; ++i) lines.push_back(i % 5 == 0 ? std::string() : maker.Line());
  std::vector<PaddedLine> padded;
  for (const std::string& line : lines) padded.emplace_back(line);
  enum class Given { kNone, kAll, kSome };
  for (const CopyMode mode : kEveryMode) {
    CopyScan kept_scan(mode);
    StringSink expected;
    uint8_t blank_run = 0;
    for (const std::string& line : lines) {
      WriteCopyLine(kept_scan.KeepLine(line), blank_run, expected);
    }
    for (const Given given : {Given::kNone, Given::kAll, Given::kSome}) {
      // 0: no room shown; 1 and 7: room too small for any line; the others: lines put
      // together in the room until one does not fit and goes through Write, with the
      // buffer's end at other places of the lines.
      for (const size_t capacity : {0, 1, 7, 61, 62, 63, 64, 65, 66, 67, 4096}) {
        StringSink plain;
        RoomSink with_room(capacity);
        TextSink& copied = capacity == 0 ? static_cast<TextSink&>(plain) : with_room;
        CopyScan scan(mode);
        for (size_t i = 0; i < lines.size(); ++i) {
          if (given == Given::kAll || (given == Given::kSome && i % 3 != 0)) {
            scan.CopyLine(padded[i].view(), MarkBytes::Of(lines[i]), copied);
          } else {
            scan.CopyLine(lines[i], copied);
          }
        }
        EXPECT_BYTES(capacity == 0 ? plain.bytes() : with_room.bytes(), expected.bytes())
            << static_cast<int>(mode) << " " << static_cast<int>(given) << " " << capacity;
      }
    }
  }
}

}  // namespace
}  // namespace listovane
