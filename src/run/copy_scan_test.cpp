// The copy's scan, a table of source lines and the text kept of each in a copy mode:
// literals, both kinds of comment and each inside the other, directives, the blank
// between two words, comments over several lines, long lines, raw bytes.
#include "run/copy_scan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "case_names.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

struct ScanCase {
  const char* what;
  CopyMode mode;
  std::vector<std::string> lines;
  std::vector<std::string> kept;  // one per line
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.what << " (mode " << static_cast<int>(c.mode) << ")";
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
  const ScanCase& c = GetParam();
  ASSERT_EQ(c.lines.size(), c.kept.size()) << c.what;
  CopyScan scan(c.mode);
  for (size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_BYTES(scan.KeepLine(c.lines[i]), c.kept[i]) << c.what << ", line " << i + 1;
  }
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

}  // namespace
}  // namespace listovane
