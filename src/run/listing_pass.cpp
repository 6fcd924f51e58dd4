// The listing pass: every line of the source, from the first, through the eleven
// stages in their fixed order, then out to the listing channel.
#include "index/annotations.h"
#include "printer/heading.h"
#include "run/copy_writer.h"
#include "run/output_line.h"
#include "run/passes.h"
#include "run/strip_comment.h"
#include "styles/case_blocks.h"
#include "styles/comment_emphasis.h"
#include "styles/globals.h"
#include "styles/locals.h"
#include "styles/nesting.h"
#include "text/whole_word.h"

namespace listovane {

namespace {

// Stage 2: StrippedLine loses both kinds of comment; the copy loses the kinds that
// CopyMode names. The order of the two strippings matters where one kind of comment
// holds the other's opening mark.
void StripLine(RunState& s, TextSink* copy) {
  switch (s.CopyMode) {
    case 1:
      StripComment(kParenOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
      WriteCopyLine(s.StrippedLine, s.BlankRun, *copy);
      StripComment(kBraceOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
      break;
    case 2:
      StripComment(kBraceOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
      WriteCopyLine(s.StrippedLine, s.BlankRun, *copy);
      StripComment(kParenOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
      break;
    case 3:
      StripComment(kBraceOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
      StripComment(kParenOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
      WriteCopyLine(s.StrippedLine, s.BlankRun, *copy);
      break;
    default:  // 0, and modes above 3: no copy line
      StripComment(kParenOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
      StripComment(kBraceOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
      break;
  }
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
  const NameHighlighter globals(s.Codes[Code::GlobalVarOn].view(), s.Codes[Code::GlobalVarOff].view());
  const NameHighlighter locals(s.Codes[Code::LocalVarOn].view(), s.Codes[Code::LocalVarOff].view());

  while (!source.AtEnd()) {
    // 1. Read.
    source.ReadLine(s.CurrentLine);
    s.LineLength = static_cast<uint8_t>(s.CurrentLine.length());
    --s.LineCounter;
    // 2. Comment stripping and the copy.
    StripLine(s, copy);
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
    if (s.LineCounter < 0 || s.ModulateGlobals == 1) {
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
    // 9. Comment emphasis.
    EmphasizeComments(s.CommentState, s.CurrentLine, s.Codes);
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
