// Block nesting: counts the openings and closings of one line in StrippedLine, keeps the
// running depth, and prepares the annotation that the output step prints after the line.
// The close of the outermost block also ends the local-variable tracking of a routine.
#include "styles/nesting.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "styles/locals.h"
#include "text/line_search.h"

namespace listovane {
namespace {

constexpr std::string_view kBeginText = "{begin= ";
constexpr std::string_view kEndText = "{end  = ";
constexpr std::string_view kAnnotationClose = "}";
// Only the first characters of the depth are shown (1000 shows as "100").
constexpr size_t kDepthDigits = 3;

// The three forms of a word, tried in this order; only the first one found is tested.
// Each is a case form of `word`, so one caseless search finds them all.
struct WordForms {
  std::string_view word, as_written, capitalised, capitals;
};
constexpr WordForms kOpening = {"begin", "begin", "Begin", "BEGIN"};
constexpr WordForms kClosing = {"end", "end", "End", "END"};
// Appended by the case and record stage; counted as one more opening. A case form of
// "begin", so the search for the opening finds it too.
constexpr std::string_view kMarkerWord = "beGin";
static_assert(IsSmallLetterWord(kOpening.word) && IsSmallLetterWord(kClosing.word));

bool IsWhole(int pos, std::string_view word, const SourceLine& line, const CharSet& lead,
             const CharSet& trail) {
  return pos > 0 && IsWholeWord(pos, static_cast<int>(word.size()), line, lead, trail);
}

// The leftmost position (1-based, 0 when absent) of `form` among the caseless `starts`.
int LeftmostForm(std::string_view form, const Positions& starts, const SourceLine& line) {
  for (int at = starts.FirstFrom(0); at >= 0; at = starts.FirstFrom(at + 1)) {
    if (FormAt(form, line.padded_data(), at)) return at + 1;
  }
  return 0;
}

// True when the leftmost occurrence of the first form present in `line` is a whole word.
bool HoldsWholeForm(const WordForms& forms, const Positions& starts, const SourceLine& line,
                    const CharSet& lead, const CharSet& trail) {
  if (starts.empty()) return false;
  for (const std::string_view form : {forms.as_written, forms.capitalised, forms.capitals}) {
    const int pos = LeftmostForm(form, starts, line);
    if (pos > 0) return IsWhole(pos, form, line, lead, trail);
  }
  return false;
}

Positions CaselessStarts(std::string_view word, const SourceLine& line) {
  return FindCaseless(word, line.padded_data(), static_cast<size_t>(line.length()));
}

// SmallPrintOn, the text, the depth's first characters, "}", NormalPrint.
SourceLine Annotation(std::string_view text, int16_t depth, const PrinterCodes& codes) {
  char digits[8];
  const auto result = std::to_chars(digits, digits + sizeof digits, depth);
  const size_t shown = std::min(static_cast<size_t>(result.ptr - digits), kDepthDigits);
  SourceLine annotation = codes[Code::SmallPrintOn].view();
  annotation.Append(text);
  annotation.Append(std::string_view(digits, shown));
  annotation.Append(kAnnotationClose);
  annotation.Append(codes[Code::NormalPrint].view());
  return annotation;
}

uint8_t PlaceOf(const SourceLine& CurrentLine, const SourceLine& StrippedLine) {
  return AnnotationFits(kAnnotationLimit, CurrentLine, StrippedLine) ? kAnnotationSameLine
                                                                     : kAnnotationOwnLine;
}

}  // namespace

void TrackNesting(const CharSet& LeadSet, const CharSet& TrailSet, uint8_t& LocalState,
                  uint8_t& AnnotationMode, uint8_t& LocalVarCount, int16_t& RoutinesAhead,
                  int16_t& NestDepth, const SourceLine& CurrentLine, const SourceLine& StrippedLine,
                  SourceLine& PendingAnnotation, const PrinterCodes& codes) {
  const int16_t old = NestDepth;
  // The depth is a 16-bit counter and wraps like one.
  const Positions openings = CaselessStarts(kOpening.word, StrippedLine);
  if (HoldsWholeForm(kOpening, openings, StrippedLine, LeadSet, TrailSet)) {
    NestDepth = static_cast<int16_t>(NestDepth + 1);
  }
  if (!openings.empty() && IsWhole(LeftmostForm(kMarkerWord, openings, StrippedLine), kMarkerWord,
                                   StrippedLine, LeadSet, TrailSet)) {
    NestDepth = static_cast<int16_t>(NestDepth + 1);
  }
  if (HoldsWholeForm(kClosing, CaselessStarts(kClosing.word, StrippedLine), StrippedLine, LeadSet,
                     TrailSet)) {
    NestDepth = static_cast<int16_t>(NestDepth - 1);
  }

  if (NestDepth > old) {
    PendingAnnotation = Annotation(kBeginText, NestDepth, codes);
    AnnotationMode = PlaceOf(CurrentLine, StrippedLine);
  } else if (NestDepth < old) {
    // An "end" carries the depth of the block it closes.
    PendingAnnotation = Annotation(kEndText, old, codes);
    AnnotationMode = PlaceOf(CurrentLine, StrippedLine);
    // The outermost block has closed. In a local var section the close belongs to a
    // record type declared there, which leaves the routine's tracking alone.
    if (old == 1 && LocalState != kLocalCollecting) {
      LocalState = kLocalReady;
      LocalVarCount = 0;
      if (RoutinesAhead == 0) RoutinesAhead = -1;  // the last routine's body: tracking ends
    }
  }
}

bool AnnotationFits(int Limit, const SourceLine& PrintedLine, const SourceLine& BareLine) {
  // Comments and codes count three quarters; C++ division truncates toward zero, also
  // when BareLine is the longer of the two.
  const int width = BareLine.length() + (PrintedLine.length() - BareLine.length()) * 3 / 4;
  return width < Limit;
}

}  // namespace listovane
