#include "styles/comment_emphasis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bytes_view.h"
#include "reference/comment_emphasis_as_written.h"

namespace listovane {
namespace {

// The states as the cases write them: the comment's opening character, or 0.
OpenComment StateOf(char opening) {
  // Only kParen changes the stage's result; kBrace is treated like kNone, as the state is compared
  // with kParen alone.
  if (opening == '(') return OpenComment::kParen;
  if (opening == '{') return OpenComment::kBrace;
  return OpenComment::kNone;
}

PrinterCodes MarkedCodes(std::string_view brace_on = "<b>") {
  PrinterCodes codes;
  codes[Code::kBraceCommentOn] = brace_on;
  codes[Code::kSmallPrintOn] = "<s>";
  codes[Code::kNormalPrint] = "<n>";
  return codes;
}

struct InsideCase {
  char state;
  int close_pos;
  std::string line;
  bool expected;
};

TEST(InsideParenComment, JudgesTheTextAfterTheBrace) {
  const InsideCase cases[] = {
      // Nothing after the "}": the state alone decides.
      {0, 3, "{a}", false},
      {'(', 3, "{a}", true},
      {'{', 3, "{a}", false},
      // A "*)" with no "(*" before it: inside.
      {0, 2, "a} b *)", true},
      {0, 2, "a} *) (*", true},
      // A "(*" opens before the "*)": outside, whatever the state.
      {'(', 2, "a} (* b *)", false},
      // A "(*" with no "*)" after it does not count.
      {0, 2, "a} (* b", false},
      {'(', 2, "a} (* b", true},
      // Only the text after the "}" is looked at.
      {0, 5, "(* a} b", false},
      {0, 5, "a *)} b", false},
      // However far the "*)" lies: a missing "(*" counts as beyond it.
      {0, 3, "{a}" + std::string(250, ' ') + "*)", true},
      {'(', 3, "{a}" + std::string(250, ' ') + "(*", true},
  };
  for (const auto& test_case : cases) {
    EXPECT_EQ(InsideParenComment(StateOf(test_case.state), test_case.close_pos,
                                 PrintedLine(test_case.line)),
              test_case.expected)
        << "state " << static_cast<int>(test_case.state) << " pos " << test_case.close_pos << " in "
        << test_case.line;
  }
}

struct EmphasisCase {
  const char* name;
  char state;
  std::string line;
  std::string expected;
};

void ExpectEmphasis(const EmphasisCase& test_case, const PrinterCodes& codes) {
  PrintedLine line = test_case.line;
  EmphasizeComments(StateOf(test_case.state), line, codes);
  EXPECT_EQ(line.str(), test_case.expected) << test_case.name;
}

TEST(EmphasizeComments, PlacesCodesAroundComments) {
  const EmphasisCase cases[] = {
      {"no comment", 0, "  x := 1;", "  x := 1;"},
      {"no comment inside an open one", '(', "  x := 1;", "  x := 1;"},
      {"brace comment then code", 0, "x{a}y", "x<b>{a}<n>y"},
      {"brace comment at the end", 0, "  x := 1; { set }", "  x := 1; <b>{ set }<n>"},
      {"brace comment, paren comment still open", '(', "  x := 1; { set }",
       "  x := 1; <b>{ set }<s>"},
      {"brace comment inside a paren comment", 0, "(* a {b} c *)", "<s>(* a <b>{b}<s> c *)<n>"},
      {"paren comment opens after the brace and stays open", '(', "{a} (* b", "<b>{a}<s> <s>(* b"},
      {"paren comment opens after the brace, state 0", 0, "{a} (* b", "<b>{a}<n> <s>(* b"},
      {"paren comment opens and closes after the brace", 0, "{a} (* b *)",
       "<b>{a}<n> <s>(* b *)<n>"},
      {"two brace comments", 0, "x {a} y {b} z", "x <b>{a}<n> y <b>{b}<n> z"},
      {"second comment written against the first", 0, "x {a}{b} z", "x <b>{a}<n>{b} z"},
      {"third comment gets nothing", 0, "{a} {b} {c}", "<b>{a}<n> <b>{b}<n> {c}"},
      {"a close before the first open takes the code", 0, "old} x {new}", "old}<n> x <b>{new}"},
      {"an open without a close", 0, "x := 1; { to be", "x := 1; <b>{ to be"},
      {"only the first paren comment", 0, "(* a *) x (* b *)", "<s>(* a *)<n> x (* b *)"},
      {"a paren close of an earlier line", 0, "  end *) x", "  end *)<n> x"},
      {"codes inside a literal too", 0, "s := '{'; (* *)", "s := '<b>{'; <s>(* *)<n>"},
  };
  const PrinterCodes codes = MarkedCodes();
  for (const auto& test_case : cases) ExpectEmphasis(test_case, codes);
}

TEST(EmphasizeComments, CloseOfABraceCommentBegunEarlier) {
  const EmphasisCase cases[] = {
      {"back to normal print", 0, "note} x", "note}<n> x"},
      {"still inside a paren comment", '(', "note} x", "note}<s> x"},
      {"a paren comment follows", 0, "note} (* c *)", "note}<n> <s>(* c *)<n>"},
      {"a paren close follows", 0, "a } b *) c", "a }<s> b *)<n> c"},
      {"only the first close", 0, "a } b } c", "a }<n> b } c"},
  };
  const PrinterCodes codes = MarkedCodes();
  for (const auto& test_case : cases) ExpectEmphasis(test_case, codes);
}

TEST(EmphasizeComments, SecondCommentCloseLooksOnlyAHundredCharactersAhead) {
  const PrinterCodes codes = MarkedCodes();
  // The "}" is the 100th character after the second "{": found.
  ExpectEmphasis({"within reach", 0, "{a} {" + std::string(99, 'x') + "}",
                  "<b>{a}<n> <b>{" + std::string(99, 'x') + "}<n>"},
                 codes);
  // The 101st: the comment gets its opening code only.
  ExpectEmphasis({"out of reach", 0, "{a} {" + std::string(100, 'x') + "}",
                  "<b>{a}<n> <b>{" + std::string(100, 'x') + "}"},
                 codes);
}

TEST(EmphasizeComments, EmptyBraceCodeTakesTheFirstCommentTwice) {
  // The first "{" keeps its blank, so the second-comment step finds it again.
  ExpectEmphasis({"empty code", 0, "x {a} y", "x {a}<n><n> y"}, MarkedCodes(""));
}

TEST(EmphasizeComments, ALongLineKeepsEveryCodeAndCharacter) {
  const std::string head(111, 'x');
  // 118 characters grow to 124, "." and "<n>" included.
  ExpectEmphasis({"long", 0, head + " {abc}.", head + " <b>{abc}<n>."}, MarkedCodes());
  // A second comment and a paren comment past 120, each with its codes.
  ExpectEmphasis(
      {"long, two comments", 0, head + " {a} {b} (*c*)", head + " <b>{a}<n> <b>{b}<n> <s>(*c*)<n>"},
      MarkedCodes());
}

PrinterCodes EpsonFxCodes() {
  PrinterCodes codes;
  codes[Code::kBraceCommentOn] = "\x1B\x4D";
  codes[Code::kSmallPrintOn] = "\x1B\x0F";
  codes[Code::kNormalPrint] = "\x1B\x50\x12";
  return codes;
}

TEST(EmphasizeComments, EpsonFxBytes) {
  const PrinterCodes codes = EpsonFxCodes();
  PrintedLine line = "  Total := Total + Count; { running sum }";
  EmphasizeComments(OpenComment::kNone, line, codes);
  EXPECT_BYTES(line.view(), "  Total := Total + Count; \x1B\x4D{ running sum }\x1B\x50\x12");

  line = "(* a {b} *)";
  EmphasizeComments(OpenComment::kNone, line, codes);
  EXPECT_BYTES(line.view(), "\x1B\x0F(* a \x1B\x4D{b}\x1B\x0F *)\x1B\x50\x12");

  // 118 characters grow past 120 and keep every byte, the codes' too.
  const std::string head(111, 'x');
  line = head + " {abc}.";
  EmphasizeComments(OpenComment::kNone, line, codes);
  EXPECT_BYTES(line.view(), head + " \x1B\x4D{abc}\x1B\x50\x12.");
}

// Random lines of comment marks, long ones among them, with codes that hold comment
// marks or none, against the stage as first written: with the marks of the line and the
// codes, and without any.
TEST(EmphasizeComments, AgreesWithTheStageAsFirstWritten) {
  std::mt19937 random(31);
  static constexpr std::string_view kPieces[] = {
      "{", "}", " {", "(*", "*)", "(", ")", "*", " ", "x", "xxxxxxxxxxxxxxxxxxxx", "'", "(*)"};
  static constexpr std::string_view kCodes[] = {"", "<b>", "\x1B\x0F", "*", "{", "}(", "(*)"};
  const OpenComment states[] = {OpenComment::kNone, OpenComment::kBrace, OpenComment::kParen};
  for (int trial = 0; trial < 20000; ++trial) {
    PrinterCodes codes;
    codes[Code::kBraceCommentOn] = kCodes[random() % std::size(kCodes)];
    codes[Code::kSmallPrintOn] = kCodes[random() % std::size(kCodes)];
    codes[Code::kNormalPrint] = kCodes[random() % std::size(kCodes)];
    MarkBytes code_marks;
    for (const CodeText& code : codes.entries) code_marks = code_marks | MarkBytes::Of(code.view());
    std::string text;
    const size_t pieces = random() % 20;
    for (size_t i = 0; i < pieces; ++i) text += kPieces[random() % std::size(kPieces)];
    const OpenComment state = states[random() % std::size(states)];
    PrintedLine expected = text;
    reference::EmphasizeComments(state, expected, codes);
    PrintedLine line = text;
    EmphasizeComments(state, line, codes, MarkBytes(line) | code_marks);
    ASSERT_EQ(line.str(), expected.str()) << text;
    line = text;
    EmphasizeComments(state, line, codes);
    ASSERT_EQ(line.str(), expected.str()) << text;
  }
}

}  // namespace
}  // namespace listovane
