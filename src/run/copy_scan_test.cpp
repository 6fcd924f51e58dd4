// The copy's scan, a table of source lines and the text kept of each in a copy mode:
// literals, both kinds of comment and each inside the other, directives, the blank
// between two words, comments over several lines, long lines, raw bytes.
#include "run/copy_scan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

struct ScanCase {
  const char* what;
  uint8_t mode;
  std::vector<std::string> lines;
  std::vector<std::string> kept;  // one per line
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.what << " (mode " << int{c.mode} << ")"; }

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
const std::string kUtf8 = "Gr\xC3\xB6\xC3\x9F" "e";  // Größe

INSTANTIATE_TEST_SUITE_P(
    Literals, CopyScanTable,
    ::testing::Values(
        ScanCase{"a brace in a literal", 2, {"s := '{'; x := 1; { c }"}, {"s := '{'; x := 1; "}},
        ScanCase{"a paren opener in a literal", 1, {"s := '(*'; (* c *) y"}, {"s := '(*';  y"}},
        ScanCase{"closing marks in a literal", 3, {"{ a } s := '}*)'; (* b *)"}, {" s := '}*)'; "}},
        ScanCase{"doubled quote", 3, {"s := 'it''s {no} (*no*)'; {c}"}, {"s := 'it''s {no} (*no*)'; "}},
        ScanCase{"empty literal", 2, {"s := ''; {c} t := '{';"}, {"s := '';  t := '{';"}},
        ScanCase{"an unclosed literal ends with its line", 2,
                 {"s := 'abc {", "x := 1; {c}"}, {"s := 'abc {", "x := 1; "}},
        ScanCase{"a quote in a brace comment is text", 2, {"{ don't } x := 'a';"}, {" x := 'a';"}},
        ScanCase{"a quote in a paren comment is text", 1, {"(* it's *) s := '}'"}, {" s := '}'"}}));

INSTANTIATE_TEST_SUITE_P(
    Comments, CopyScanTable,
    ::testing::Values(
        ScanCase{"two brace comments, blanks kept", 2, {"x := 1; { a } y := 2; { b }"},
                 {"x := 1;  y := 2; "}},
        ScanCase{"the other kind is kept", 1, {"a {b} (*c*) d"}, {"a {b}  d"}},
        ScanCase{"a brace in a paren comment, removed", 1,
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1;"}, {" r := 1;"}},
        ScanCase{"a brace in a paren comment, kept", 2,
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1; {c}"},
                 {"(* rate 1200{[1+(r/1200)]  -1} *) r := 1; "}},
        ScanCase{"a brace in a paren comment, both removed", 3, {"(* see { *) x {y}"}, {" x "}},
        ScanCase{"a paren opener in a brace comment, removed", 2, {"{ a (* b } x", "y *) z"},
                 {" x", "y *) z"}},
        ScanCase{"a paren opener in a brace comment, kept", 1, {"{ a (* b } x", "y *) z"},
                 {"{ a (* b } x", "y *) z"}},
        ScanCase{"(*) opens and does not close", 1, {"a (*) b", "c", "*) d"}, {"a ", "", " d"}},
        ScanCase{"(*) closed on its line", 3, {"a (*) b *) c"}, {"a  c"}},
        ScanCase{"(**) is a whole comment", 1, {"a (**) b"}, {"a  b"}},
        ScanCase{"braces do not nest", 2, {"{ a { b } c }"}, {" c }"}},
        ScanCase{"a comment over three lines", 3, {"a := 1; { one", "two (* *)", "three } b := 2;"},
                 {"a := 1; ", "", " b := 2;"}},
        ScanCase{"a paren comment over three lines, kept", 2,
                 {"a := 1; (* one", "two { }", "three *) b := 2; {c}"},
                 {"a := 1; (* one", "two { }", "three *) b := 2; "}}));

INSTANTIATE_TEST_SUITE_P(
    Directives, CopyScanTable,
    ::testing::Values(
        ScanCase{"{$R+} kept, mode 1", 1, {"{$R+} x {y} (*z*)"}, {"{$R+} x {y} "}},
        ScanCase{"{$R+} kept, mode 2", 2, {"{$R+} x {y} (*z*)"}, {"{$R+} x  (*z*)"}},
        ScanCase{"{$R+} kept, mode 3", 3, {"{$R+} x {y} (*z*)"}, {"{$R+} x  "}},
        ScanCase{"(*$I x*) kept, mode 1", 1, {"(*$I x*) (*y*)"}, {"(*$I x*) "}},
        ScanCase{"(*$I x*) kept, mode 2", 2, {"(*$I x*) {y}"}, {"(*$I x*) "}},
        ScanCase{"(*$I x*) kept, mode 3", 3, {"(*$I x*) {y} (*z*)"}, {"(*$I x*)  "}},
        ScanCase{"a conditional between code", 3, {"uses {$IFDEF WINDOWS} WinCrt {$ENDIF} ;"},
                 {"uses {$IFDEF WINDOWS} WinCrt {$ENDIF} ;"}},
        ScanCase{"a directive over two lines", 3, {"{$IFDEF X", "  note } a {b}"},
                 {"{$IFDEF X", "  note } a "}},
        ScanCase{"a mark ending its line opens a comment", 3, {"x := 1; {", "$R+ } y", "z (*", "$I a *)"},
                 {"x := 1; ", " y", "z ", ""}},
        ScanCase{"a blank before the $: no directive", 2, {"{ $R+} x"}, {" x"}}));

INSTANTIATE_TEST_SUITE_P(
    WordsKeptApart, CopyScanTable,
    ::testing::Values(
        ScanCase{"end{x}else", 2, {"end{x}else"}, {"end else"}},
        ScanCase{"end{x}{y}else", 2, {"end{x}{y}else"}, {"end else"}},
        ScanCase{"end(*x*)else", 1, {"end(*x*)else"}, {"end else"}},
        ScanCase{"digits and underscores", 3, {"a_1{x}2 b(*y*)_c"}, {"a_1 2 b _c"}},
        ScanCase{"a kept comment needs no blank", 1, {"end{x}else"}, {"end{x}else"}},
        ScanCase{"a blank already there", 2, {"end {x}else", "end{x} else"}, {"end else", "end else"}},
        ScanCase{"not between two words", 2, {"a{x};", "({x}a)", "{x}b", "a{x}"},
                 {"a;", "(a)", "b", "a"}},
        ScanCase{"bytes above 7F are not word characters", 2, {"a{x}\xC3\xA9"}, {"a\xC3\xA9"}},
        ScanCase{"a comment over lines leaves the line break", 2, {"end{x", "}else"}, {"end", "else"}}));

INSTANTIATE_TEST_SUITE_P(
    Bytes, CopyScanTable,
    ::testing::Values(
        ScanCase{"a 200-character line is kept whole", 2,
                 {kLongCode + "x := 1; { a late comment } y := 2;" + std::string(16, 'z')},
                 {kLongCode + "x := 1;  y := 2;" + std::string(16, 'z')}},
        ScanCase{"a comment past column 120 still opens", 2, {kLongCode + "{ open", "} x"},
                 {kLongCode, " x"}},
        ScanCase{"tabs and UTF-8 bytes kept", 2,
                 {"\tx := '" + kUtf8 + "'; {\t" + kUtf8 + "}\t"}, {"\tx := '" + kUtf8 + "'; \t"}},
        ScanCase{"NUL and control bytes kept", 3, {std::string("a\0b\x1B", 4) + "{c}"},
                 {std::string("a\0b\x1B", 4)}},
        ScanCase{"no comment removed above mode 3", 4, {"a {b} (*c*)"}, {"a {b} (*c*)"}}));

TEST(CopyScan, LinesInsideARemovedCommentCountTowardsAnEmptyRun) {
  StringSink copy;
  CopyScan scan(3);
  for (const char* line : {"a;", "{ one", "two", "three", "four }", "", "   ", "", "", "", "b;"}) {
    scan.CopyLine(line, copy);
  }
  // The comment's five lines and the empty line after it are one run of which two are
  // written; the line of blanks ends it.
  EXPECT_BYTES(copy.bytes(), "a;\r\n\r\n\r\n   \r\n\r\n\r\nb;\r\n");
}

}  // namespace
}  // namespace listovane
