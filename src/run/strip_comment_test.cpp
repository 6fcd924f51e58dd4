// Comment stripping: one kind at a time, the shared open-comment state, several
// comments in a line, comments over several lines, and a result in the source string.
#include "run/strip_comment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "case_names.h"
#include "reference/strip_comment_as_written.h"

namespace listovane {
namespace {

struct StripCase {
  const char* what;
  std::string_view mark;
  char state_before;
  std::string line;
  std::string expected;
  char state_after;
};

void PrintTo(const StripCase& test_case, std::ostream* os) { *os << test_case.what; }

// The states as the cases write them: the comment's opening character, or 0.
OpenComment StateOf(char opening) {
  if (opening == '(') return OpenComment::kParen;
  if (opening == '{') return OpenComment::kBrace;
  return OpenComment::kNone;
}

class StripCommentTable : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripCommentTable, StripsOneKind) {
  const StripCase& test_case = GetParam();
  OpenComment state = StateOf(test_case.state_before);
  const SourceLine line = test_case.line;
  SourceLine result = "stale";
  StripComment(test_case.mark, state, line, result);
  EXPECT_EQ(result.str(), test_case.expected) << test_case.what;
  EXPECT_EQ(state, StateOf(test_case.state_after)) << test_case.what;
}

const std::string kCode90 = std::string(90, 'c');  // more code than the old 80 kept
const std::string kCode110 = std::string(110, 'd');

INSTANTIATE_TEST_SUITE_P(
    Cases, StripCommentTable,
    ::testing::Values(
        StripCase{"no comment", kBraceOpen, 0, "x := 1;", "x := 1;", 0},
        StripCase{"empty line", kParenOpen, 0, "", "", 0},
        StripCase{"two brace comments, blanks kept", kBraceOpen, 0, "x := 1; { a } y := 2; { b }",
                  "x := 1;  y := 2; ", 0},
        StripCase{"running sum", kBraceOpen, 0, "  Total := Total + Count; { running sum }",
                  "  Total := Total + Count; ", 0},
        StripCase{"(*) shares the star", kParenOpen, 0, "a (*) b", "a  b", 0},
        StripCase{"(*) then a stray *)", kParenOpen, 0, "(*)*)", "*)", 0},
        StripCase{"*) before the opener is text", kParenOpen, 0, "s := '*)'; (* note *)",
                  "s := '*)'; ", 0},
        StripCase{"stray *) then a comment", kParenOpen, 0, "a *)(* b *)", "a *)", 0},
        // The "(" before a removed comment and the "*)" after it meet as a comment.
        StripCase{"a removed comment joins its neighbours", kParenOpen, 0, "a((*x*)*)b", "ab", 0},
        StripCase{"braces do not nest", kBraceOpen, 0, "{ a { b } c }", " c }", 0},
        StripCase{"empty brace comment", kBraceOpen, 0, "{}x", "x", 0},
        StripCase{"the other kind is left alone", kBraceOpen, 0, "a (* b *) c", "a (* b *) c", 0},
        StripCase{"a brace inside a paren comment", kParenOpen, 0, "(* { *) x", " x", 0},
        StripCase{"a } does not close a paren comment", kParenOpen, 0, "a (* b } c", "a ", '('},
        StripCase{"opens at the end", kBraceOpen, 0, "x := 1; { start", "x := 1; ", '{'},
        StripCase{"closes one, opens another", kParenOpen, 0, "a (* b *) c (* d", "a  c ", '('},
        StripCase{"open, no close: nothing left", kBraceOpen, '{', "more text", "", '{'},
        StripCase{"open, closes", kBraceOpen, '{', "end } y := 2;", " y := 2;", 0},
        StripCase{"open, closes, more comments", kParenOpen, '(', "end *) x (* y *) z", " x  z", 0},
        StripCase{"open, closes, opens again", kParenOpen, '(', "*) x (* y", " x ", '('},
        // A "*)" that could share the star of a "(*" does not end an open comment
        // before its own start: the first "*)" in the line is the end.
        StripCase{"open, (*) ends it at its star", kParenOpen, '(', "a (*) b", " b", 0},
        StripCase{"other kind open, none of this kind", kBraceOpen, '(', "a b", "a b", '('},
        StripCase{"other kind open is forgotten when this kind closes", kBraceOpen, '(',
                  "a { b } c", "a  c", 0},
        StripCase{"other kind open is replaced when this kind opens", kBraceOpen, '(', "a { b",
                  "a ", '{'},
        StripCase{"brace open, paren stripping ignores its }", kParenOpen, '{', "x } y", "x } y",
                  '{'},
        StripCase{"all the code after an early close stays", kBraceOpen, 0, "{c}" + kCode90,
                  kCode90, 0},
        StripCase{"all the code after an early close stays, text before too", kParenOpen, 0,
                  "ab(*c*)" + kCode110, "ab" + kCode110, 0},
        StripCase{"all the code after a close on a later line stays", kBraceOpen, '{',
                  "}" + kCode110, kCode110, 0}),
    listovane::testing::NameFrom<&StripCase::what>());

TEST(StripComment, ResultMayBeTheSourceString) {
  SourceLine line = "a { b } c { d";
  OpenComment state = OpenComment::kNone;
  StripComment(kBraceOpen, state, line, line);
  EXPECT_EQ(line.str(), "a  c ");
  EXPECT_EQ(state, OpenComment::kBrace);

  line = "e } f (* g *) h";
  StripComment(kBraceOpen, state, line, line);
  EXPECT_EQ(line.str(), " f (* g *) h");
  EXPECT_EQ(state, OpenComment::kNone);
  StripComment(kParenOpen, state, line, line);
  EXPECT_EQ(line.str(), " f  h");
  EXPECT_EQ(state, OpenComment::kNone);
}

TEST(StripComment, BraceCommentOverThreeLines) {
  OpenComment state = OpenComment::kNone;
  SourceLine result;
  StripComment(kBraceOpen, state, "x := 1; { start", result);
  EXPECT_EQ(result.str(), "x := 1; ");
  EXPECT_EQ(state, OpenComment::kBrace);
  StripComment(kBraceOpen, state, "more text", result);
  EXPECT_EQ(result.str(), "");
  EXPECT_EQ(state, OpenComment::kBrace);
  StripComment(kBraceOpen, state, "end } y := 2;", result);
  EXPECT_EQ(result.str(), " y := 2;");
  EXPECT_EQ(state, OpenComment::kNone);
}

TEST(StripComment, FullLineKeepsEveryCharacterOutsideComments) {
  // 120 characters: 50 of code, a 10-character comment, 60 of code.
  const std::string before(50, 'a');
  const std::string after(60, 'b');
  const SourceLine line = before + "{12345678}" + after;
  ASSERT_EQ(line.length(), 120);
  OpenComment state = OpenComment::kNone;
  SourceLine result;
  StripComment(kBraceOpen, state, line, result);
  EXPECT_EQ(result.str(), before + after);
}

// The order in which a copy mode strips the two kinds decides what an opener of one
// kind inside a comment of the other does. ‹(* see { *)›:
TEST(StripComment, BracesFirstTakeTheBraceInsideAParenComment) {
  const SourceLine current = "(* see { *)";
  SourceLine stripped;
  OpenComment state = OpenComment::kNone;
  StripComment(kBraceOpen, state, current, stripped);
  EXPECT_EQ(stripped.str(), "(* see ");  // what the copy without brace comments gets
  EXPECT_EQ(state, OpenComment::kBrace);
  StripComment(kParenOpen, state, stripped, stripped);
  EXPECT_EQ(stripped.str(), "");
  EXPECT_EQ(state, OpenComment::kParen);  // the brace comment is forgotten, the paren one is open
}

TEST(StripComment, ParensFirstRemoveTheWholeParenComment) {
  const SourceLine current = "(* see { *)";
  SourceLine stripped;
  OpenComment state = OpenComment::kNone;
  StripComment(kParenOpen, state, current, stripped);
  EXPECT_EQ(stripped.str(), "");  // the copy without paren comments gets an empty line
  EXPECT_EQ(state, OpenComment::kNone);
  StripComment(kBraceOpen, state, stripped, stripped);
  EXPECT_EQ(stripped.str(), "");
  EXPECT_EQ(state, OpenComment::kNone);
}

// Lines of comment marks, blanks and code, up to 130 characters.
std::string RandomCommentLine(std::mt19937& random) {
  static constexpr std::string_view kPieces[] = {"{", "}",  "(*", "*)",  "(*)", "(", ")",  "*",
                                                 " ", "  ", "x",  "end", ";",   "'", "{}", "**"};
  std::string text;
  const size_t pieces = random() % 30;
  for (size_t i = 0; i < pieces && text.size() < 130; ++i) {
    text += kPieces[random() % std::size(kPieces)];
  }
  return text;
}

// Each kind, from each state, into another string and into the line itself, against the
// stripping as first written; then the stripper of the pass, with the marks of the line,
// against both kinds in the order of its copy mode.
TEST(StripComment, AgreesWithTheStrippingAsFirstWritten) {
  std::mt19937 random(23);
  const OpenComment states[] = {OpenComment::kNone, OpenComment::kBrace, OpenComment::kParen};
  for (int trial = 0; trial < 20000; ++trial) {
    const SourceLine line = RandomCommentLine(random);
    for (const std::string_view mark : {kBraceOpen, kParenOpen}) {
      for (const OpenComment before : states) {
        OpenComment expected_state = before;
        SourceLine expected = "stale";
        reference::StripComment(mark, expected_state, line, expected);
        OpenComment state = before;
        SourceLine result = "stale";
        StripComment(mark, state, line, result);
        ASSERT_EQ(result.str(), expected.str()) << line.str();
        ASSERT_EQ(state, expected_state) << line.str();
        state = before;
        result = line;
        StripComment(mark, state, result, result);
        ASSERT_EQ(result.str(), expected.str()) << line.str();
        ASSERT_EQ(state, expected_state) << line.str();
      }
    }
  }
}

TEST(CommentStripper, AgreesWithBothKindsInTheOrderOfTheCopyMode) {
  std::mt19937 random(29);
  for (const CopyMode mode : {CopyMode::kNone, CopyMode::kWithoutBraceComments,
                              CopyMode::kWithoutParenComments, CopyMode::kWithoutComments}) {
    const bool braces_first =
        mode == CopyMode::kWithoutBraceComments || mode == CopyMode::kWithoutComments;
    CommentStripper stripper(mode);
    OpenComment expected_state = OpenComment::kNone;
    for (int trial = 0; trial < 5000; ++trial) {
      const SourceLine line =
          random() % 3 == 0 ? SourceLine("plain code") : RandomCommentLine(random);
      SourceLine expected;
      reference::StripComment(braces_first ? kBraceOpen : kParenOpen, expected_state, line,
                              expected);
      reference::StripComment(braces_first ? kParenOpen : kBraceOpen, expected_state, expected,
                              expected);
      SourceLine stripped = "stale";
      // From a string: GCC 12 at -O2 takes a view of the 144-byte line for a copy of up
      // to 256 bytes and warns falsely.
      stripper.Strip(PrintedLine(line.str()), MarkBytes(line), stripped);
      ASSERT_EQ(stripped.str(), expected.str()) << line.str();
      ASSERT_EQ(stripper.comment_state(), expected_state) << line.str();
    }
  }
}

}  // namespace
}  // namespace listovane
