// The keyword stage line by line: each of its three rules, the words it leaves alone
// (in comments, line comments and literals, inside longer names, before reserved words),
// and where a lone var line lies outside every routine (docs/any-case.md).
#include "run/keyword_case.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/pascal_words.h"

namespace listovane {
namespace {

// The lines of `source` ("\n" between them) through a stage from the file's start.
std::string Staged(const std::string& source, KeywordCase keyword_case = KeywordCase::kAnyCase) {
  // One stage serves the whole source, because an open comment, the spent first word and the
  // routine nesting must carry over from one line to the next.
  KeywordStage stage(keyword_case);
  std::string out;
  size_t from = 0;
  bool first = true;
  for (;;) {
    const size_t end = source.find('\n', from);
    // Without a further "\n", end is npos and substr takes all that is left; otherwise the piece
    // stops short of the "\n", so the stage sees no line end.
    SourceLine line(source.substr(from, end == std::string::npos ? end : end - from));
    stage.Apply(line, first);
    first = false;
    out += line.str();
    // The last piece gets no "\n" back, so a source with n line ends gives n + 1 staged lines and
    // the output has the same line ends. A source that ends in "\n" has an empty last line, which
    // is staged too.
    if (end == std::string::npos) return out;
    out += '\n';
    from = end + 1;
  }
}

// One row of a table: source and expected are whole texts with "\n" between their lines, and name
// shows up only in the failure message.
struct Case {
  const char* name;
  const char* source;
  const char* expected;
};

// Stages the rows one by one, with a new stage for each call of Staged, so no row depends on
// another. The checks are EXPECT and not ASSERT, so that one failing row does not hide the rows
// after it.
void ExpectStaged(const std::vector<Case>& cases) {
  for (const Case& test_case : cases) {
    const std::string out = Staged(test_case.source);
    EXPECT_EQ(out, test_case.expected) << test_case.name;
    // Never a letter lowered, never a length changed: the capitals file stays as it is.
    EXPECT_EQ(Staged(out), out) << test_case.name << " (staged twice)";
  }
}

// The first word of the source uses up the rule, whatever that word is: in "library calc;\nunit
// x;" the word library spends it and unit stays small. Comments, directives and literals are no
// words, so a header after them still counts as first.
TEST(KeywordStage, HeaderWordIsTheFirstWordOfTheReading) {
  ExpectStaged({
      {"program", "program calc(input, output);", "PROGRAM calc(input, output);"},
      {"unit, mixed case", "Unit Tools;", "UNIT Tools;"},
      {"after directives and comments", "{$mode objfpc}{$H+}\n(* tools *) // x\nunit tools;",
       "{$mode objfpc}{$H+}\n(* tools *) // x\nUNIT tools;"},
      {"not the first word", "uses crt;\nprogram calc;", "uses crt;\nprogram calc;"},
      {"library is no header word", "library calc;\nunit x;", "library calc;\nunit x;"},
      {"a longer word", "programs;", "programs;"},
      {"only once", "unit a;\nunit b;", "UNIT a;\nunit b;"},
      {"in a literal", "'program' x;", "'program' x;"},
  });
}

// The sources open with "x;" so that the header rule is spent before the line under test, and
// capitals there come from the heading rule alone. That rule needs at least one blank and then, on
// the same line, a name that is not a reserved word; this is what tells "procedure Draw" from the
// types "procedure(x: integer)" and "procedure of object".
TEST(KeywordStage, HeadingKeywordBeforeANameThatIsNotReserved) {
  ExpectStaged({
      {"procedure", "x;\nprocedure Draw;", "x;\nPROCEDURE Draw;"},
      {"function, indented, mixed case", "x;\n  fUnCtIoN max(a, b: integer): integer;",
       "x;\n  FUNCTION max(a, b: integer): integer;"},
      {"several blanks", "x;\nprocedure    Draw;", "x;\nPROCEDURE    Draw;"},
      {"a method", "x;\nclass procedure TShape.Draw;", "x;\nclass PROCEDURE TShape.Draw;"},
      {"a name of \"_\"", "x;\nfunction _f: integer;", "x;\nFUNCTION _f: integer;"},
      {"two on a line", "x;\nprocedure a; procedure b;", "x;\nPROCEDURE a; PROCEDURE b;"},
      {"procedure type", "x;\nTP = procedure(x: integer);", "x;\nTP = procedure(x: integer);"},
      {"method pointer", "x;\nTM = procedure of object;", "x;\nTM = procedure of object;"},
      {"function type", "x;\nf: function: integer;", "x;\nf: function: integer;"},
      {"reserved word after it", "x;\nfunction begin", "x;\nfunction begin"},
      {"name on the next line", "x;\nprocedure\n  Draw;", "x;\nprocedure\n  Draw;"},
      {"no blank before the name", "x;\nprocedure{c}Draw;", "x;\nprocedure{c}Draw;"},
      {"longer words", "x;\nprocedures Draw; myfunction Go; function2 x;",
       "x;\nprocedures Draw; myfunction Go; function2 x;"},
      {"in a brace comment", "x;\n{ procedure Draw }", "x;\n{ procedure Draw }"},
      {"in a paren comment", "x;\n(* procedure Draw *)", "x;\n(* procedure Draw *)"},
      {"in a line comment", "x;\n// procedure Draw", "x;\n// procedure Draw"},
      {"in a literal", "x;\ns := 'procedure Draw';", "x;\ns := 'procedure Draw';"},
      {"after a literal", "x;\ns := 'it''s'; procedure Draw;", "x;\ns := 'it''s'; PROCEDURE Draw;"},
      {"a literal ends with its line", "x;\ns := 'open\nprocedure Draw;",
       "x;\ns := 'open\nPROCEDURE Draw;"},
      {"comments over lines", "x;\n{ start\nprocedure Draw;\n} procedure Go;",
       "x;\n{ start\nprocedure Draw;\n} PROCEDURE Go;"},
      {"paren comment over lines, (*) opens", "x;\n(*)\nprocedure Draw;\n*) procedure Go;",
       "x;\n(*)\nprocedure Draw;\n*) PROCEDURE Go;"},
      {"neither comment ends the other", "x;\n{ (* } procedure a; (* } *) procedure b;",
       "x;\n{ (* } PROCEDURE a; (* } *) PROCEDURE b;"},
      {"a brace in a line comment opens nothing", "x; // {\nprocedure Draw;",
       "x; // {\nPROCEDURE Draw;"},
      {"an escaped name", "x;\nprocedure &begin;", "x;\nprocedure &begin;"},
  });
}

// Here var must be the only token on its line. Blanks around it are fine, and so is a comment, but
// not both: "var{ globals }" changes while "var { globals }" stays. Blanks inside the comment do
// not count.
TEST(KeywordStage, LoneVarLinesOutsideRoutines) {
  ExpectStaged({
      {"alone", "program p;\nvar\n  a: integer;", "PROGRAM p;\nVAR\n  a: integer;"},
      {"blanks around it, mixed case", "program p;\n  Var  ", "PROGRAM p;\n  VAR  "},
      {"a comment right after it", "program p;\nvar{ globals }", "PROGRAM p;\nVAR{ globals }"},
      {"a line comment right after it", "program p;\nvar// globals", "PROGRAM p;\nVAR// globals"},
      {"a comment before it", "program p;\n(* g *)var", "PROGRAM p;\n(* g *)VAR"},
      {"a blank and a comment", "program p;\nvar { globals }", "PROGRAM p;\nvar { globals }"},
      {"a blank and a line comment", "program p;\nvar // g", "PROGRAM p;\nvar // g"},
      {"a declaration on its line", "program p;\nvar a: integer;", "PROGRAM p;\nvar a: integer;"},
      {"in a comment", "program p;\n{\nvar\n}", "PROGRAM p;\n{\nvar\n}"},
      {"a longer word", "program p;\nvars", "PROGRAM p;\nvars"},
  });
}

// Most rows end in a lone var line that works as a probe: it turns into VAR only if the stage
// holds that all routines and types before it are closed. With nested routines, the var after the
// end of b still belongs to a and stays small, and the one after the end of a is global. A new row
// should keep such a probe, since the other lines show little of the nesting.
TEST(KeywordStage, VarLinesAndRoutineBounds) {
  ExpectStaged({
      {"in a routine, between routines",
       "program p;\nprocedure a;\nvar\n  x: integer;\nbegin\nend;\nvar\n  g: integer;",
       "PROGRAM p;\nPROCEDURE a;\nvar\n  x: integer;\nbegin\nend;\nVAR\n  g: integer;"},
      {"a routine on one line", "procedure a; begin end;\nvar", "PROCEDURE a; begin end;\nVAR"},
      {"var parameters and a parameter list over lines",
       "procedure a(var x: integer;\n  var y: integer);\nvar\nbegin\nend;\nvar",
       "PROCEDURE a(var x: integer;\n  var y: integer);\nvar\nbegin\nend;\nVAR"},
      {"nested routines",
       "procedure a;\n  procedure b;\n  var\n  begin\n  end;\nvar\nbegin\nend;\nvar",
       "PROCEDURE a;\n  PROCEDURE b;\n  var\n  begin\n  end;\nvar\nbegin\nend;\nVAR"},
      {"blocks in a body",
       "procedure a;\nbegin\n  try\n    case x of\n    1: begin end;\n"
       "    end;\n  except\n  end;\nend;\nvar",
       "PROCEDURE a;\nbegin\n  try\n    case x of\n    1: begin end;\n"
       "    end;\n  except\n  end;\nend;\nVAR"},
      {"forward", "procedure a; forward;\nvar", "PROCEDURE a; forward;\nVAR"},
      {"external, on the next line", "function a: integer; cdecl;\n  external 'c' name 'a';\nvar",
       "FUNCTION a: integer; cdecl;\n  external 'c' name 'a';\nVAR"},
      {"a parameter named forward", "procedure a(forward: integer);\nvar\nbegin\nend;",
       "PROCEDURE a(forward: integer);\nvar\nbegin\nend;"},
      {"asm body", "procedure a; assembler;\nasm\n  mov ax, 1\nend;\nvar",
       "PROCEDURE a; assembler;\nasm\n  mov ax, 1\nend;\nVAR"},
      {"asm block in a body", "procedure a;\nbegin\n  asm\n  @case: nop\n  end;\nend;\nvar",
       "PROCEDURE a;\nbegin\n  asm\n  @case: nop\n  end;\nend;\nVAR"},
      {"methods declared in a class",
       "type\n  TShape = class(TObject)\n    procedure Draw; virtual;\n  end;\nvar",
       "type\n  TShape = class(TObject)\n    PROCEDURE Draw; virtual;\n  end;\nVAR"},
      {"methods declared in an object and a record",
       "type\n  TA = object\n    procedure Draw;\n  end;\n  TB = record\n    function F: integer;\n"
       "  end;\nvar",
       "type\n  TA = object\n    PROCEDURE Draw;\n  end;\n  TB = record\n    FUNCTION F: integer;\n"
       "  end;\nVAR"},
      {"a var section of a class stays", "type\n  TA = class\n  var\n    x: integer;\n  end;\nvar",
       "type\n  TA = class\n  var\n    x: integer;\n  end;\nVAR"},
      {"classes declared ahead, with parents only, class references",
       "type\n  TA = class;\n  EB = class(Exception);\n  TC = class of TA;\nvar",
       "type\n  TA = class;\n  EB = class(Exception);\n  TC = class of TA;\nVAR"},
      {"interface type", "type\n  IA = interface(IUnknown)\n    procedure Go;\n  end;\nvar",
       "type\n  IA = interface(IUnknown)\n    PROCEDURE Go;\n  end;\nVAR"},
      {"case inside a record",
       "type\n  R = record\n    case tag: integer of\n      1: (a: integer);\n  end;\nvar",
       "type\n  R = record\n    case tag: integer of\n      1: (a: integer);\n  end;\nVAR"},
      {"a record in a routine's var section",
       "procedure a;\nvar\n  r: record x: integer; end;\nvar\nbegin\nend;",
       "PROCEDURE a;\nvar\n  r: record x: integer; end;\nvar\nbegin\nend;"},
      {"a unit's interface and its implementation before the first routine",
       "unit u;\ninterface\nprocedure a;\nvar\nimplementation\nvar\nprocedure a;\nvar\nbegin\n"
       "end;\nvar\nend.",
       "UNIT u;\ninterface\nPROCEDURE a;\nVAR\nimplementation\nVAR\nPROCEDURE a;\nvar\nbegin\n"
       "end;\nVAR\nend."},
      {"constructors and destructors have bodies",
       "constructor TA.Create;\nvar\nbegin\nend;\ndestructor TA.Done;\nvar\nbegin\nend;\nvar",
       "constructor TA.Create;\nvar\nbegin\nend;\ndestructor TA.Done;\nvar\nbegin\nend;\nVAR"},
      {"operators have bodies", "operator + (a, b: T) r: T;\nvar\nbegin\nend;\nvar",
       "operator + (a, b: T) r: T;\nvar\nbegin\nend;\nVAR"},
      {"a parameter list that never closes ends at the next heading",
       "procedure a(x: integer;\n  procedure b;\n  begin\n  end;\nvar\nbegin\nend;\nvar",
       "PROCEDURE a(x: integer;\n  PROCEDURE b;\n  begin\n  end;\nvar\nbegin\nend;\nVAR"},
      {"\"=\" and the type word apart, over a line end, a comment or a number",
       "type\n  TA =\n    class\n  var\n  end;\n  TB = { c }\n  (* d *) class // e\n  var\n"
       "  end;\n  TC = 1 class\n  var\n  end;\nvar",
       "type\n  TA =\n    class\n  var\n  end;\n  TB = { c }\n  (* d *) class // e\n  var\n"
       "  end;\n  TC = 1 class\n  var\n  end;\nVAR"},
      {"no type after a name, a literal, \":=\" or \"&\": a var section there is global",
       "type\n  TA = x\n  class\n  var\n  end;\n  TB = 'x' class;\n  c := class;\n"
       "  TD = &class;\nvar",
       "type\n  TA = x\n  class\n  VAR\n  end;\n  TB = 'x' class;\n  c := class;\n"
       "  TD = &class;\nVAR"},
      {"\"of\" and \"object\" apart, over a line end or a comment",
       "type\n  TM = procedure of\n    object;\n  TN = function: integer of { c } object;\n"
       "  TO = &of object;\n  end;\nvar",
       "type\n  TM = procedure of\n    object;\n  TN = function: integer of { c } object;\n"
       "  TO = &of object;\n  end;\nVAR"},
      {"a heading where a body was open closes it",
       "procedure a;\nbegin\n  if x then begin\nend;\nprocedure b;\nvar\nbegin\nend;\nvar",
       "PROCEDURE a;\nbegin\n  if x then begin\nend;\nPROCEDURE b;\nvar\nbegin\nend;\nVAR"},
  });
}

// The stage's rules taken one byte at a time, the plainest way they can be written, to
// check the stage (which jumps from token to token by the bits of its bytes) against.
class ByteByByteStage {
 public:
  // Changes one line in place and carries open_, first_word_ahead_ and bounds_ on to the next, so
  // lines must come in order, with first set on the first one. With structure false the bounds are
  // neither fed nor asked and only the header and heading rules act, as the tests expect of
  // ApplyToHeadings.
  void Apply(SourceLine& line, bool first, bool structure) {
    if (first) {
      // A new reading forgets a comment left open, looks for a header word again and starts the
      // nesting afresh.
      open_ = 0;
      first_word_ahead_ = true;
      bounds_.Restart();
    }
    // The scan reads this copy while Upper writes to line. Capitals keep the length, so offsets
    // found in the copy stay right for the line.
    const std::string text = line.str();
    const int size = line.length();
    // Counts words, numbers, literals and marks, but not blanks or comments; the var rule at the
    // end needs exactly one token.
    int tokens = 0;
    int var_at = -1;
    // A line that starts inside a comment counts as having one, even if the comment closes at its
    // very first character.
    bool comment = open_ != 0;
    bool blank = false;
    int at = 0;
    if (open_ != 0) {
      // The search runs from the start of the line and only for the mark that fits the opening
      // one, so a "}" does not end a "(*" comment. If the mark is missing, the whole line is
      // comment: open_ stays set, nothing changes and the bounds hear nothing.
      const size_t close = open_ == '{' ? text.find('}') : text.find("*)");
      if (close == std::string::npos) return;
      at = static_cast<int>(close) + (open_ == '{' ? 1 : 2);
      open_ = 0;
    }
    while (at < size) {
      const char letter = text[at];
      // Only the space is a blank. A tab falls through to the last branch and counts as a mark, so
      // a tab and var make two tokens and the line is no lone var line.
      if (letter == ' ') {
        blank = true;
        ++at;
      } else if (std::isalpha(static_cast<unsigned char>(letter)) || letter == '_') {
        int end = at;
        while (end < size && Word(text[end])) ++end;
        const std::string word = text.substr(at, end - at);
        // A word right after "&" is a plain name whatever its letters, so "&begin" opens no block
        // in the bounds and "&procedure W" is no heading.
        const PascalWord id = at > 0 && text[at - 1] == '&' ? PascalWord::kName : Classify(word);
        ++tokens;
        if (first_word_ahead_) {
          // Cleared before the word is looked at, so that a first word other than program or unit
          // spends the rule as well.
          first_word_ahead_ = false;
          if (id == PascalWord::kProgram || id == PascalWord::kUnit) Upper(line, at, end);
        }
        if (id == PascalWord::kProcedure || id == PascalWord::kFunction) {
          // Looks ahead for the name without moving at, so the name is still scanned as a word of
          // its own. In "procedure    Draw;" end is 9, name is 13 and name_end is 17.
          int name = end;
          while (name < size && text[name] == ' ') ++name;
          int name_end = name;
          while (name_end < size && Word(text[name_end])) ++name_end;
          // The parts ask, in order, for a blank after the keyword, something after the blanks, no
          // digit at its start, at least one word character, and a word that is not reserved. In
          // "procedure &begin" the "&" is no word character, so name_end equals name and the
          // keyword stays as it is.
          if (name > end && name < size && !std::isdigit(static_cast<unsigned char>(text[name])) &&
              name_end > name && !IsReserved(Classify(text.substr(name, name_end - name)))) {
            Upper(line, at, end);
          }
        }
        // Kept for the end of the line, since whether var stands alone is known only when the rest
        // has been scanned.
        if (id == PascalWord::kVar) var_at = at;
        if (structure) bounds_.Word(id);
        at = end;
      } else if (std::isdigit(static_cast<unsigned char>(letter))) {
        // Letters that touch a number belong to it: "9end" is one token, and the bounds do not
        // hear an end from it.
        ++tokens;
        while (at < size && Word(text[at])) ++at;
      } else if (letter == '\'') {
        ++tokens;
        // A literal runs to the next quote or to the end of the line and leaves nothing open for
        // the next line. A doubled quote needs no rule: 'it''s' reads as two literals side by
        // side, and the text of both is skipped just the same.
        const size_t close = text.find('\'', at + 1);
        at = close == std::string::npos ? size : static_cast<int>(close) + 1;
        // The bounds get one quote for the whole literal and nothing of its text. They need the
        // mark, because in "TB = 'x' class" the literal parts "=" from class.
        if (structure) bounds_.Mark(letter);
      } else if (letter == '{' || (letter == '(' && at + 1 < size && text[at + 1] == '*')) {
        comment = true;
        // The search starts behind the opening mark. For "(*" that is two characters on, so the
        // "*)" inside "(*)" does not close the comment it has just opened.
        const size_t close = letter == '{' ? text.find('}', at + 1) : text.find("*)", at + 2);
        if (close == std::string::npos) {
          // For "(*" just the "(" is kept, which is enough to pick the closing mark on the next
          // line.
          open_ = letter;
          at = size;
        } else {
          at = static_cast<int>(close) + (letter == '{' ? 1 : 2);
        }
      } else if (letter == '/' && at + 1 < size && text[at + 1] == '/') {
        comment = true;
        // Skips the rest of the line with open_ still 0, so a "{" behind "//" opens nothing.
        at = size;
      } else {
        ++tokens;
        if (structure) bounds_.Mark(letter);
        // Stepping over both characters keeps the "=" of ":=" from the bounds, which hear just
        // ":". Otherwise "c := class;" would look like "c = class;", the start of a type.
        at += letter == ':' && at + 1 < size && text[at + 1] == '=' ? 2 : 1;  // ":=" is one mark
      }
    }
    // With one token in all and a var seen, that token is the var; "&var" fails, as its "&" is a
    // token too. The bounds are asked after the line's words have been passed to them.
    if (structure && tokens == 1 && var_at >= 0 && (!comment || !blank) &&
        bounds_.OutsideEveryRoutine()) {
      Upper(line, var_at, var_at + 3);
    }
  }

 private:
  // The cast is needed because isalnum is undefined for negative values, which bytes such as
  // "\xC3" have where char is signed. Such bytes are no word characters here, so they end a word
  // and stand as marks of their own.
  static bool Word(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
  }
  // The word classes come from ClassifyWord, and the nesting from RoutineBounds, so this model
  // checks the scan around those two and is no independent check of either.
  static PascalWord Classify(const std::string& word) {
    const SourceLine padded(word);  // readable past its end
    return ClassifyWord(padded.padded_data(), word.size());
  }
  // from and to are offsets from 0, with to left out, while SourceLine counts its characters from
  // 1, hence the i + 1. A var at offset 0 has its characters 1 to 3 set.
  static void Upper(SourceLine& line, int from, int to) {
    for (int i = from; i < to; ++i) {
      line.set(i + 1, static_cast<char>(std::toupper(static_cast<unsigned char>(line.at(i + 1)))));
    }
  }

  char open_ = 0;  // '{' or '(' while a comment is open
  bool first_word_ahead_ = true;
  RoutineBounds bounds_;
};

// Random lines of Pascal words in any letter case, names, blanks, marks, comments and
// literals, from empty to 120 characters.
std::vector<std::string> RandomSource(std::mt19937& random) {
  // The pieces are joined with nothing between them, so they also make longer words and new marks:
  // "procedure" and "x9" give "procedurex9", and "(" before "*)" gives a comment that opens and
  // stays open. The blank stands in the list twice to separate words more often.
  static const std::vector<std::string> kPieces = {"procedure",
                                                   "FUNCTION",
                                                   "Var",
                                                   "var",
                                                   "program",
                                                   "unit",
                                                   "begin",
                                                   "END",
                                                   "end",
                                                   "case",
                                                   "record",
                                                   "class",
                                                   "object",
                                                   "of",
                                                   "asm",
                                                   "try",
                                                   "forward",
                                                   "external",
                                                   "interface",
                                                   "implementation",
                                                   "x",
                                                   "Name_1",
                                                   "9",
                                                   "&",
                                                   " ",
                                                   "  ",
                                                   " ",
                                                   ";",
                                                   "=",
                                                   "(",
                                                   ")",
                                                   "[",
                                                   ":",
                                                   "{",
                                                   "}",
                                                   "(*",
                                                   "*)",
                                                   "'",
                                                   "//",
                                                   "/",
                                                   "\xC3",
                                                   "\t",
                                                   "$",
                                                   "constructor",
                                                   "operator",
                                                   "Destructor",
                                                   "const",
                                                   "TYPE",
                                                   "uses",
                                                   "label",
                                                   "threadvar",
                                                   "property",
                                                   "exports",
                                                   "resourcestring",
                                                   "initialization",
                                                   "finalization",
                                                   "dispinterface",
                                                   "objcclass",
                                                   "cppclass",
                                                   "Record1",
                                                   "procedures",
                                                   "ending",
                                                   "x9",
                                                   ":=",
                                                   ":"};
  // Both ends of this distribution belong to its range, hence the size less one.
  std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
  std::uniform_int_distribution<int> count(0, 14);
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) {
    std::string line;
    // The count is drawn once, when the loop starts; 0 leaves the line empty.
    for (int n = count(random); n > 0; --n) line += kPieces[pick(random)];
    // About one line in 15 is replaced by a lone var, which pieces drawn at random would seldom
    // give, so that the bounds are tested often enough.
    if (count(random) == 0) line = "  var  ";
    // Fourteen pieces of up to 14 characters can reach 196, so the cut is real; it may fall inside
    // a word or between the two characters of a mark.
    lines.push_back(line.substr(0, 120));
  }
  return lines;
}

TEST(KeywordStage, PutsIntoCapitalsWhatAByteByByteScanPuts) {
  // The seed is fixed, so a failure comes back on the next run with the same standard library, and
  // the source number in the message is enough to find it.
  std::mt19937 random(20270101);
  for (int source = 0; source < 2000; ++source) {
    const std::vector<std::string> lines = RandomSource(random);
    // The same lines go through both modes, and each mode gets new stages and a new model, so no
    // state of the first reaches the second.
    for (const bool structure : {true, false}) {
      KeywordStage stage(KeywordCase::kAnyCase);
      KeywordStage printed_stage(KeywordCase::kAnyCase);  // the printed line, as the listing
      ByteByByteStage model;
      for (size_t i = 0; i < lines.size(); ++i) {
        // Three copies of the line, because the two stages and the model each change theirs in
        // place.
        SourceLine staged(lines[i]);
        SourceLine expected(lines[i]);
        PrintedLine printed(lines[i]);
        if (structure) {
          stage.Apply(staged, i == 0);
          // This overload takes the mark bytes of the line from its caller; it must come to the
          // same result as the one that is given the line alone.
          printed_stage.Apply(printed, i == 0, MarkBytes(printed));
        } else {
          stage.ApplyToHeadings(staged, i == 0);
        }
        model.Apply(expected, i == 0, structure);
        // ASSERT ends the test at the first difference. The lines after it would differ only
        // because the carried state already does, and would bury the cause.
        ASSERT_EQ(staged.str(), expected.str()) << "source " << source << ", line " << i + 1;
        if (structure) {
          ASSERT_EQ(printed.str(), expected.str()) << "source " << source << ", line " << i + 1;
        }
      }
    }
  }
}

// The scan looks at a line 16 bytes at a time and keeps lines of up to 64 bytes in one
// word of bits: each snippet stands at every position of a line, after filler and before
// more, so that its keyword, its comment or literal marks and its ":=" fall on each
// chunk edge, at the line's end and past 64, and the stage must put into capitals what
// the byte-by-byte scan puts.
TEST(KeywordStage, SnippetsAtEveryPositionOfTheLine) {
  // Several snippets come in near pairs that differ in what touches the keyword: "_procedure" and
  // "procedure_" are longer names, while a tab or a byte outside ASCII beside procedure leaves it
  // a word of its own. Others put a comment, a literal or ":=" in front, so that a mark and the
  // keyword can fall on two sides of a chunk edge.
  const std::vector<std::string> snippets = {"procedure Draw;",
                                             "function F: integer;",
                                             "var",
                                             "begin end;",
                                             "(* x *) procedure P;",
                                             "{ c } function G;",
                                             "// procedure Q;",
                                             "'it''s' procedure R;",
                                             "x := 1; procedure S;",
                                             "a = class(TObject)",
                                             "p = procedure(x);",
                                             "case x of",
                                             "9end procedure T;",
                                             "_procedure U;",
                                             "procedure_ V;",
                                             "&procedure W;",
                                             "\xC3\xA9procedure X;",
                                             "procedure\xC3\xA9 Y;",
                                             "\tprocedure Z;",
                                             "x:=procedure",
                                             "(*) procedure A; *) procedure B;",
                                             "a/b procedure C;",
                                             "a(b) procedure D(e: f);",
                                             "procedure",
                                             "procedure ",
                                             "end",
                                             "record",
                                             "asm",
                                             "interface",
                                             "implementation"};
  // The states a line can start in: inside a routine, outside all of them, in a unit's interface,
  // in a parameter list still open, and in a comment of either kind.
  const std::vector<std::string> headings = {
      "program p;\nprocedure a;\n", "program p;\n",
      "unit u;\ninterface\n",       "program p;\nprocedure a(x: integer;\n",
      "program p;\n{ open\n",       "program p;\n(* open\n"};
  for (const std::string& heading : headings) {
    for (const std::string& snippet : snippets) {
      for (size_t at = 0; at + snippet.size() <= 120; ++at) {
        // What follows matters to the snippets that end in a keyword: " x" gives a bare
        // "procedure" its name, and " var" makes a second token, so that a lone var is lone no
        // more.
        for (const char* after : {"", " var", " x"}) {
          // The filler below leaves at least one blank before the snippet, so it cannot run into
          // the keyword. For at = 8 the start becomes "xy a;" and three blanks.
          std::string text = std::string(at, ' ');
          // Filler of names and marks that no rule acts on.
          for (size_t i = 0; i + 2 < at; i += 3) text.replace(i, 2, i % 2 == 0 ? "xy" : "a;");
          // Near the right edge the cut takes off some or all of what follows; the snippet itself
          // stays whole, since at stops where it ends at 120.
          text = (text + snippet + after).substr(0, 120);
          std::vector<std::string> lines;
          size_t from = 0;
          // Takes only pieces that end in "\n". The headings all end in one, so nothing is lost
          // and no empty line slips in before the line under test.
          for (size_t end; (end = heading.find('\n', from)) != std::string::npos; from = end + 1) {
            lines.push_back(heading.substr(from, end - from));
          }
          lines.push_back(text);
          lines.push_back("var");  // whether the bounds came out the same
          for (const bool structure : {true, false}) {
            KeywordStage stage(KeywordCase::kAnyCase);
            ByteByByteStage model;
            for (size_t i = 0; i < lines.size(); ++i) {
              SourceLine staged(lines[i]);
              SourceLine expected(lines[i]);
              if (structure) {
                stage.Apply(staged, i == 0);
              } else {
                stage.ApplyToHeadings(staged, i == 0);
              }
              model.Apply(expected, i == 0, structure);
              ASSERT_EQ(staged.str(), expected.str())
                  << "snippet \"" << snippet << "\" at " << at << ", line " << i + 1;
            }
          }
        }
      }
    }
  }
}

TEST(KeywordStage, OffChangesNothing) {
  const std::string source = "program p;\nprocedure a;\nvar\nbegin\nend;\nvar";
  // The source has a header, a heading and a global var, one for each rule, so a rule that still
  // acted with the stage off would show.
  EXPECT_EQ(Staged(source, KeywordCase::kCapitalsOnly), source);
  EXPECT_EQ(KeywordCaseFrom("any-case"), KeywordCase::kAnyCase);
  // Only the exact text "any-case" turns the stage on. Other letter case, a blank at the end or an
  // empty text gives kCapitalsOnly, not an error.
  for (const char* other : {"", "ANY-CASE", "any-case ", "anycase", "1"}) {
    EXPECT_EQ(KeywordCaseFrom(other), KeywordCase::kCapitalsOnly) << other;
  }
}

TEST(KeywordStage, EachReadingStartsAgain) {
  KeywordStage stage(KeywordCase::kAnyCase);
  // Leaves a comment open at the end of the line, the state that the next reading must not
  // inherit.
  SourceLine open("program p; { open");
  stage.Apply(open, true);
  SourceLine inside("procedure a;");
  stage.Apply(inside, false);
  EXPECT_EQ(inside.str(), "procedure a;");  // in the comment
  SourceLine first("program p; { open");
  stage.Apply(first, true);  // a new reading: code, and its first word again
  EXPECT_EQ(first.str(), "PROGRAM p; { open");
}

}  // namespace
}  // namespace listovane
