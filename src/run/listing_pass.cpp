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
#include "text/whole_word.h"

namespace listovane {

namespace {

// Stage 2: StrippedLine loses both kinds of comment, "{" first in the copy modes
// without brace comments and "(*" first in every other mode; the order matters where one kind of comment holds
// the other's opening mark. The copy is made apart from this, by CopyScan.
void StripLine(RunState& s) {
  if (s.settings.copy_mode == CopyMode::kWithoutBraceComments ||
      s.settings.copy_mode == CopyMode::kWithoutComments) {
    StripComment(kBraceOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
    StripComment(kParenOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
  } else {
    StripComment(kParenOpen, s.CommentState, s.CurrentLine, s.StrippedLine);
    StripComment(kBraceOpen, s.CommentState, s.StrippedLine, s.StrippedLine);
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
  CopyScan copy_scan(s.settings.copy_mode);

  while (!source.AtEnd()) {
    // 1. Read: the raw line whole, then its characters.
    source.ReadRawLine(s.RawLine);
    source.Decode(s.RawLine, s.CurrentLine);
    s.LineLength = static_cast<uint8_t>(s.CurrentLine.length());
    --s.LineCounter;
    // 2. Comment stripping, and the copy from the line as read.
    StripLine(s);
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
      HighlightGlobals(s.CurrentLine, s.InGlobalVars, s.GlobalVarCount, s.GlobalVarTable,
                       s.Codes);
    }
    // 6. Case and record blocks.
    MarkCaseBlocks(BlockKeywords, s.StrippedLine);
    // 7. Block nesting.
    TrackNesting(LeadDelimiters, TrailDelimiters, s.LocalState, s.AnnotationMode,
                 s.LocalVarCount, s.RoutinesAhead, s.NestDepth, s.CurrentLine, s.StrippedLine,
                 s.PendingAnnotation, s.Codes);
    // 8. Index annotations.
    AnnotateRoutines(s.NextRoutine, s.PrinterChoice, s.RoutineNumbers, s.RoutineTable,
                     s.CurrentLine, s.StrippedLine, s.Codes, out);
    // 9. Comment emphasis.
    EmphasizeComments(s.CommentState, s.CurrentLine, s.Codes);
    // 10. Local variables, before the last line of the declaration part.
    if (s.LineCounter > 0 && s.RoutinesAhead >= 0) {
      TrackLocals(s.RoutinesAhead, s.LocalVarCount, s.LocalState, s.LocalVarTable,
                  s.CurrentLine, s.StrippedLine, s.Codes, console);
    }
    // 11. Output.
    OutputLine(s.PrinterChoice, s.AnnotationMode, s.CurrentLine, s.PendingAnnotation,
               s.LineLength, s.Codes, out);
  }
}

}  // namespace listovane
