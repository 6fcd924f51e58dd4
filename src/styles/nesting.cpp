// Block nesting: counts the openings and closings of one line in its comment-free form,
// keeps the running depth, and prepares the annotation that the output step prints
// after the line.
#include "styles/nesting.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane {
namespace {

constexpr std::string_view kBeginText = "{begin= ";
constexpr std::string_view kEndText = "{end  = ";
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

AnnotationMode PlaceOf(const SourceLine& current_line, const SourceLine& stripped_line) {
  return AnnotationFits(kAnnotationLimit, current_line, stripped_line) ? AnnotationMode::kSameLine
                                                                       : AnnotationMode::kOwnLine;
}

}  // namespace

bool NestingTracker::Track(const SourceLine& current_line, const SourceLine& stripped_line,
                           const PrinterCodes& codes) {
  const CharSet& lead = kLeadDelimiters;
  const CharSet& trail = kTrailDelimiters;
  const int16_t old = nest_depth_;
  annotation_.mode = AnnotationMode::kNone;
  const Positions openings = CaselessStarts(kOpening.word, stripped_line);
  if (HoldsWholeForm(kOpening, openings, stripped_line, lead, trail)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ + 1);
  }
  if (!openings.empty() && IsWhole(LeftmostForm(kMarkerWord, openings, stripped_line), kMarkerWord,
                                   stripped_line, lead, trail)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ + 1);
  }
  if (HoldsWholeForm(kClosing, CaselessStarts(kClosing.word, stripped_line), stripped_line, lead,
                     trail)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ - 1);
  }

  if (nest_depth_ > old) {
    annotation_ = {PlaceOf(current_line, stripped_line),
                   Annotation(kBeginText, nest_depth_, codes)};
  } else if (nest_depth_ < old) {
    // An "end" carries the depth of the block it closes.
    annotation_ = {PlaceOf(current_line, stripped_line), Annotation(kEndText, old, codes)};
    return old == 1;
  }
  return false;
}

bool AnnotationFits(int limit, const SourceLine& printed_line, const SourceLine& bare_line) {
  // Comments and codes count three quarters; C++ division truncates toward zero, also
  // when the bare line is the longer of the two.
  const int width = bare_line.length() + (printed_line.length() - bare_line.length()) * 3 / 4;
  return width < limit;
}

}  // namespace listovane
