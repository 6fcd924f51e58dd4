// The listing pass: every line of the source, from the first, through the eleven
// stages in their fixed order, then out to the listing channel.
#include "index/annotations.h"
#include "printer/heading.h"
#include "run/copy_scan.h"
#include "run/output_line.h"
#include "run/passes.h"
#include "run/strip_comment.h"
#include "styles/case_blocks.h"
#include "styles/comment_emphasis.h"
#include "styles/globals.h"
#include "styles/locals.h"
#include "styles/nesting.h"
#include "text/mark_bytes.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

// Comment emphasis acts on these bytes only.
constexpr unsigned kEmphasizedMarks =
    MarkBytes::kBraceOpen | MarkBytes::kBraceClose | MarkBytes::kStar;

// StripComment, except that a line without the opening mark's bytes, while no comment
// of this kind is open, is taken as it is without a search: that is what StripComment
// makes of it.
void Strip(std::string_view OpenMark, char& CommentState, const SourceLine& line,
           SourceLine& result, bool may_open) {
  if (!may_open && CommentState != OpenMark.front()) {
    if (&result != &line) result = line;
    return;
  }
  StripComment(OpenMark, CommentState, line, result);
}

// Stage 2: StrippedLine loses both kinds of comment, "{" first in the copy modes
// without brace comments and "(*" first in every other mode; the order matters where one kind of comment holds
// the other's opening mark. The copy is made apart from this, by CopyScan. `marks` are
// those of the line as read; stripping only takes bytes away, so StrippedLine holds none
// that the line does not.
void StripLine(RunState& s, MarkBytes marks) {
  const bool paren = marks.HasAll(MarkBytes::kParen | MarkBytes::kStar);
  const bool brace = marks.Has(MarkBytes::kBraceOpen);
  if (s.settings.copy_mode == CopyMode::kWithoutBraceComments ||
      s.settings.copy_mode == CopyMode::kWithoutComments) {
    Strip(kBraceOpen, s.CommentState, s.CurrentLine, s.StrippedLine, brace);
    Strip(kParenOpen, s.CommentState, s.StrippedLine, s.StrippedLine, paren);
  } else {
    Strip(kParenOpen, s.CommentState, s.CurrentLine, s.StrippedLine, paren);
    Strip(kBraceOpen, s.CommentState, s.StrippedLine, s.StrippedLine, brace);
  }
}

// The marks of every printer code: the stages insert nothing else into CurrentLine.
MarkBytes MarksOfCodes(const PrinterCodes& codes) {
  MarkBytes marks;
  for (const CodeText& code : codes.entries) marks = marks | MarkBytes::Of(code.view());
  return marks;
}

}  // namespace

void ListingPass(RunState& s, TextReader& source, TextSink& out, TextSink* copy,
                 Console& console) {
  source.Rewind();
  s.RoutinesAhead = static_cast<int16_t>(s.NextRoutine - 1);
  s.TitleDone = 0;
  s.LocalState = kLocalStart;
  s.CommentState = 0;
  s.AnnotationMode = kNoAnnotation;
  s.PendingAnnotation.clear();
  // The routine table is complete after the declaration pass.
  const NameIndex routine_index(s.RoutineTable);
  // The codes are fixed once the printer is selected.
  const MarkBytes code_marks = MarksOfCodes(s.Codes);
  const NameHighlighter globals(s.Codes[Code::GlobalVarOn].view(),
                                s.Codes[Code::GlobalVarOff].view());
  const NameHighlighter locals(s.Codes[Code::LocalVarOn].view(), s.Codes[Code::LocalVarOff].view());
  CopyScan copy_scan(s.settings.copy_mode);

  while (!source.AtEnd()) {
    // 1. Read: the raw line whole, then its characters.
    source.ReadRawLine(s.RawLine);
    source.Decode(s.RawLine, s.CurrentLine);
    s.LineLength = static_cast<uint8_t>(s.CurrentLine.length());
    --s.LineCounter;
    const MarkBytes marks(s.CurrentLine);
    // 2. Comment stripping, and the copy from the line as read.
    StripLine(s, marks);
    if (copy) copy_scan.CopyLine(s.RawLine, *copy);
    // 3. Title line.
    if (s.TitleDone == 0 && s.PrinterChoice != 0) {
      PrintTitleLine(s.ProgramKeyword.view(), s.StrippedLine, s.TitleDone, s.CurrentLine, s.Codes,
                     out);
    }
    // 4. Global declarations, in the declaration part.
    if (s.LineCounter >= 0) {
      ScanGlobalDeclarations(s.StrippedLine, s.CurrentLine, s.InGlobalVars, s.GlobalVarCount,
                             s.GlobalVarTable, s.Codes);
    }
    // 5. Global highlighting, in the main program (and everywhere when asked).
    if (s.LineCounter < 0 || s.settings.modulate_globals) {
      HighlightGlobals(s.CurrentLine, s.InGlobalVars, s.GlobalVarCount, s.GlobalVarTable, globals);
    }
    // 6. Case and record blocks.
    MarkCaseBlocks(BlockKeywords, s.StrippedLine);
    // 7. Block nesting.
    TrackNesting(LeadDelimiters, TrailDelimiters, s.LocalState, s.AnnotationMode,
                 s.LocalVarCount, s.RoutinesAhead, s.NestDepth, s.CurrentLine, s.StrippedLine,
                 s.PendingAnnotation, s.Codes);
    // 8. Index annotations.
    AnnotateRoutines(s.NextRoutine, s.PrinterChoice, s.RoutineNumbers, s.RoutineTable,
                     routine_index, s.CurrentLine, s.StrippedLine, s.Codes, out);
    // 9. Comment emphasis; it acts only where CurrentLine holds "{", "}" or "*", and
    // CurrentLine holds the bytes of the line as read and of the codes inserted.
    if ((marks | code_marks).Has(kEmphasizedMarks)) {
      EmphasizeComments(s.CommentState, s.CurrentLine, s.Codes);
    }
    // 10. Local variables, before the last line of the declaration part.
    if (s.LineCounter > 0 && s.RoutinesAhead >= 0) {
      TrackLocals(s.RoutinesAhead, s.LocalVarCount, s.LocalState, s.LocalVarTable,
                  s.CurrentLine, s.StrippedLine, s.Codes, locals, console);
    }
    // 11. Output.
    OutputLine(s.PrinterChoice, s.AnnotationMode, s.CurrentLine, s.PendingAnnotation,
               s.LineLength, s.Codes, out);
  }
}

}  // namespace listovane
