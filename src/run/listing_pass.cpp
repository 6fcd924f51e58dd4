// The listing pass: every line of the source, from the first, through the eleven
// stages in their fixed order, then out to the listing channel. Each stage with state
// of its own keeps it in an object that lives for the pass.
#include <optional>
#include <string_view>

#include "index/routine_index.h"
#include "printer/title_line.h"
#include "run/copy_scan.h"
#include "run/listing_phase.h"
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
#include "text/word_runs.h"

namespace listovane {

namespace {

// Comment emphasis acts on these bytes only.
constexpr unsigned kEmphasizedMarks =
    MarkBytes::kBraceOpen | MarkBytes::kBraceClose | MarkBytes::kStar;

// The copy of the line read last: whole, or for a long line piece by piece as the rest of
// it is read. A line with marks lies whole in the reader's buffer.
void CopySourceLine(CopyScan& copy_scan, TextReader& source, std::string_view raw_line,
                    const std::optional<MarkBytes>& raw_marks, TextSink& copy) {
  if (raw_marks) {
    copy_scan.CopyLine(raw_line, *raw_marks, copy);
  } else if (!source.LineGoesOn()) {
    copy_scan.CopyLine(raw_line, copy);
  } else {
    copy_scan.CopyPiece(raw_line, copy);
    for (std::string_view piece; source.NextLinePiece(piece);) copy_scan.CopyPiece(piece, copy);
    copy_scan.EndPieces(copy);
  }
}

// The marks of every printer code: the stages insert nothing else into the printed line.
MarkBytes MarksOfCodes(const PrinterCodes& codes) {
  MarkBytes marks;
  for (const CodeText& code : codes.entries) marks = marks | MarkBytes::Of(code.view());
  return marks;
}

}  // namespace

void ListingPass(const RunState& state, const ListingOutput& output, TextReader& source,
                 KeywordStage& keywords, Console& console) {
  TextSink& out = output.channel;
  TextSink* const copy = output.copy;
  const Settings& settings = state.settings;
  const PrinterCodes& codes = state.codes;
  // Complete and numbered after the declaration pass.
  const RoutineIndex& routines = state.routines;
  source.Rewind();

  // The stages' own state, from the first line to the last.
  CommentStripper comments(settings.copy_mode);
  CopyScan copy_scan(settings.copy_mode);
  TitleLine title(state.program_keyword.view(), output.printing);
  GlobalTracker globals(codes);
  NestingTracker nesting;
  LocalTracker locals(codes, static_cast<int16_t>(routines.count()));

  // Fixed for the pass once the printer is selected.
  const MarkBytes code_marks = MarksOfCodes(codes);

  // The line in hand: as read (whole, its own bytes), as printed, and without comments.
  std::string_view raw_line;
  PrintedLine current_line;
  SourceLine stripped_line;
  LineMarks line_marks;  // of raw_line and current_line
  int64_t line_number = 0;

  while (source.NextLine(raw_line, current_line, line_marks)) {
    // Structure words in capitals first, for every stage; the copy keeps the source's
    // own bytes, and the words' letters are no marks.
    keywords.Apply(current_line, source.LastLineWasFirst(), line_marks.line);
    const auto line_length = static_cast<uint8_t>(current_line.length());
    const ListingPhase phase = PhaseOfLine(++line_number, state.declaration_end);
    const MarkBytes marks = line_marks.line;

    comments.Strip(current_line, marks, stripped_line);
    // Stripping only takes bytes away: a stripped line as long as the line is the line.
    const int intact_length =
        stripped_line.length() == current_line.length() ? current_line.length() : -1;
    if (copy) CopySourceLine(copy_scan, source, raw_line, line_marks.raw, *copy);
    title.Print(stripped_line, current_line, codes, out);
    // Global sections lie in the declaration part; their names are highlighted in the
    // main program, and everywhere when the settings ask for it.
    if (phase != ListingPhase::kMainProgram) globals.Scan(stripped_line, current_line);
    // Marks stripped_line only (the global names below are looked up in current_line),
    // and before the routine names are looked up in it as it leaves it.
    const BlockWords block_words = MarkCaseBlocks(stripped_line, marks);
    // The routine names are looked up in stripped_line: where it is the same text as
    // current_line, in the walk of current_line's runs that finds the global names. Both
    // are as long as after stripping only when no code went into current_line and the
    // case stage added no marker to stripped_line; then only the blanking of literals
    // can have changed it, which a line without a quote does not have.
    const bool same_text =
        stripped_line.length() == intact_length && current_line.length() == intact_length &&
        (!marks.Has(MarkBytes::kQuote) || stripped_line.view() == current_line.view());
    NameIndex::Slots routines_found = 0;
    bool routines_looked_up = false;
    if ((phase == ListingPhase::kMainProgram || settings.highlight_globals_before_main) &&
        globals.highlighting()) {
      // The line as read and at most the one code of the global scan: its runs are found.
      static_assert(SourceLine::kCapacity + CodeText::kCapacity <= WordRuns::kLimit);
      if (same_text) {
        const NameIndex::Both found =
            NameIndex::CandidatesByRuns(globals.index(), routines.name_index(),
                                        current_line.padded_data(), current_line.length());
        routines_found = found.second;
        routines_looked_up = true;
        globals.Highlight(current_line, found.first);
      } else {
        globals.Highlight(current_line, globals.index().CandidatesByRuns(current_line.padded_data(),
                                                                         current_line.length()));
      }
    }
    if (!routines_looked_up) routines_found = routines.Candidates(stripped_line);
    // The close of the outermost block ends a routine's body for the local stage.
    if (nesting.Track(current_line, stripped_line, block_words, codes)) {
      locals.OutermostBlockClosed();
    }
    routines.Annotate(routines_found, stripped_line, current_line, settings.channel, codes, out);
    // Emphasis acts only where the printed line holds "{", "}" or "*", and it holds the
    // bytes of the line as read and of the codes inserted.
    if ((marks | code_marks).Has(kEmphasizedMarks)) {
      EmphasizeComments(comments.comment_state(), current_line, codes, marks | code_marks);
    }
    // Local variables, in the declaration part up to the line before its end line.
    if (phase == ListingPhase::kDeclarationPart && locals.tracking()) {
      locals.Track(current_line, stripped_line, console);
    }
    if (output.printing) {
      OutputLine(settings.channel, current_line, nesting.annotation(), line_length, codes, out);
    }
  }
}

}  // namespace listovane
