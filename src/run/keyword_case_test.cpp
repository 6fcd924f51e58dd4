// The keyword stage line by line: each of its three rules, the words it leaves alone
// (in comments, line comments and literals, inside longer names, before reserved words),
// and where a lone var line lies outside every routine (docs/any-case.md).
#include "run/keyword_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace listovane {
namespace {

// The lines of `source` ("\n" between them) through a stage from the file's start.
std::string Staged(const std::string& source, KeywordCase keyword_case = KeywordCase::kAnyCase) {
  KeywordStage stage(keyword_case);
  std::string out;
  size_t from = 0;
  bool first = true;
  for (;;) {
    const size_t end = source.find('\n', from);
    SourceLine line(source.substr(from, end == std::string::npos ? end : end - from));
    stage.Apply(line, first);
    first = false;
    out += line.str();
    if (end == std::string::npos) return out;
    out += '\n';
    from = end + 1;
  }
}

struct Case {
  const char* name;
  const char* source;
  const char* expected;
};

void ExpectStaged(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string out = Staged(c.source);
    EXPECT_EQ(out, c.expected) << c.name;
    // Never a letter lowered, never a length changed: the capitals file stays as it is.
    EXPECT_EQ(Staged(out), out) << c.name << " (staged twice)";
  }
}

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
      {"a heading where a body was open closes it",
       "procedure a;\nbegin\n  if x then begin\nend;\nprocedure b;\nvar\nbegin\nend;\nvar",
       "PROCEDURE a;\nbegin\n  if x then begin\nend;\nPROCEDURE b;\nvar\nbegin\nend;\nVAR"},
  });
}

TEST(KeywordStage, OffChangesNothing) {
  const std::string source = "program p;\nprocedure a;\nvar\nbegin\nend;\nvar";
  EXPECT_EQ(Staged(source, KeywordCase::kCapitalsOnly), source);
  EXPECT_EQ(KeywordCaseFrom("any-case"), KeywordCase::kAnyCase);
  for (const char* other : {"", "ANY-CASE", "any-case ", "anycase", "1"}) {
    EXPECT_EQ(KeywordCaseFrom(other), KeywordCase::kCapitalsOnly) << other;
  }
}

TEST(KeywordStage, EachReadingStartsAgain) {
  KeywordStage stage(KeywordCase::kAnyCase);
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
