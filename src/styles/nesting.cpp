// Block nesting: counts the openings and closings of one line in its comment-free form,
// keeps the running depth, and prepares the annotation that the output step prints
// after the line.
#include "styles/nesting.h"

#include <cstring>
#include <string_view>

#include "text/read_slack.h"
#include "text/whole_word.h"

namespace listovane {
namespace {

constexpr std::string_view kBeginText = "{begin= ";
constexpr std::string_view kEndText = "{end  = ";
constexpr size_t kTextSize = 8;
static_assert(kBeginText.size() == kTextSize && kEndText.size() == kTextSize);
// Only the first characters of the depth are shown (1000 shows as "100").
constexpr size_t kDepthDigits = 3;

// Appended by the case and record stage; counted as one more opening. A case form of
// "begin", so its caseless starts hold it too.
constexpr std::string_view kMarkerWord = "beGin";

// True when the occurrence of `word` at the 0-based `at` (-1: none) is a whole word.
// Inline, as most lines that get here hold a word to judge.
[[gnu::always_inline]] inline bool IsWholeAt(int at, BlockWords::Word word,
                                             const SourceLine& line) {
  return at >= 0 && IsWholeWord(at + 1, static_cast<int>(BlockWords::kWords[word].size()),
                                line.view(), kLeadDelimiters, kTrailDelimiters);
}

// Sets `annotation` to SmallPrintOn, the text (kTextSize bytes), the depth's first
// characters, "}", NormalPrint: at most 24 bytes, put together in place.
void SetAnnotation(std::string_view text, int16_t depth, const PrinterCodes& codes,
                   SourceLine& annotation) {
  constexpr size_t kCodeRead = 8;  // a code's bytes and what follows them, read at once
  static_assert(CodeText::kCapacity <= kCodeRead &&
                kCodeRead <= CodeText::kCapacity + kReadSlack);  // within the padded code
  char bytes[2 * kCodeRead + kTextSize + 16] = {};
  size_t written = 0;
  const CodeText& on = codes[Code::kSmallPrintOn];
  std::memcpy(bytes, on.padded_data(), kCodeRead);
  written += static_cast<size_t>(on.length());
  std::memcpy(bytes + written, text.data(), kTextSize);
  written += kTextSize;
  // The depth's first characters: its sign, if any, and as many of its leading digits as
  // fit after it.
  int leading = depth;
  if (leading < 0) {
    bytes[written++] = '-';
    leading = -leading;
  }
  static_assert(kDepthDigits == 3);
  const int bound = depth < 0 ? 100 : 1000;  // the first number with too many digits
  while (leading >= bound) leading /= 10;
  if (leading >= 100) bytes[written++] = static_cast<char>('0' + leading / 100);
  if (leading >= 10) bytes[written++] = static_cast<char>('0' + leading / 10 % 10);
  bytes[written++] = static_cast<char>('0' + leading % 10);
  std::memcpy(bytes + written, kAnnotationClose.data(), kAnnotationClose.size());
  written += kAnnotationClose.size();
  const CodeText& off = codes[Code::kNormalPrint];
  std::memcpy(bytes + written, off.padded_data(), kCodeRead);
  written += static_cast<size_t>(off.length());
  // A copy of a constant size, 32 bytes, is a few moves where one of `written` bytes is a call or
  // a string instruction; the bytes past `written` stay out of the text.
  constexpr size_t kCopied = 32;
  static_assert(2 * kCodeRead + kTextSize + 3 + kAnnotationClose.size() <= kCopied &&
                kCopied <= sizeof bytes && kCopied <= SourceLine::kCapacity);
  annotation.Assign(std::string_view(bytes, kCopied));
  annotation.Truncate(static_cast<int>(written));
}

AnnotationMode PlaceOf(const PrintedLine& current_line, const SourceLine& stripped_line) {
  return AnnotationFits(kAnnotationLimit, current_line, stripped_line) ? AnnotationMode::kSameLine
                                                                       : AnnotationMode::kOwnLine;
}

}  // namespace

bool NestingTracker::Track(const PrintedLine& current_line, const SourceLine& stripped_line,
                           const PrinterCodes& codes) {
  return Track(current_line, stripped_line, BlockWords(stripped_line), codes);
}

bool NestingTracker::TrackWords(const PrintedLine& current_line, const SourceLine& stripped_line,
                                const BlockWords& words, const PrinterCodes& codes) {
  const int16_t old = nest_depth_;
  // Of "begin", "Begin" and "BEGIN" only the first form found counts, at its leftmost.
  if (IsWholeAt(words.FirstFormStart(BlockWords::kBegin, stripped_line), BlockWords::kBegin,
                stripped_line)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ + 1);
  }
  if (IsWholeAt(words.LeftmostForm(BlockWords::kBegin, kMarkerWord, stripped_line),
                BlockWords::kBegin, stripped_line)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ + 1);
  }
  if (IsWholeAt(words.FirstFormStart(BlockWords::kEnd, stripped_line), BlockWords::kEnd,
                stripped_line)) {
    nest_depth_ = static_cast<int16_t>(nest_depth_ - 1);
  }

  if (nest_depth_ > old) {
    annotation_.mode = PlaceOf(current_line, stripped_line);
    SetAnnotation(kBeginText, nest_depth_, codes, annotation_.text);
  } else if (nest_depth_ < old) {
    // An "end" carries the depth of the block it closes.
    annotation_.mode = PlaceOf(current_line, stripped_line);
    SetAnnotation(kEndText, old, codes, annotation_.text);
    return old == 1;
  }
  return false;
}

bool AnnotationFits(int limit, const PrintedLine& printed_line, const SourceLine& bare_line) {
  // Comments and codes count three quarters; C++ division truncates toward zero, also
  // when the bare line is the longer of the two.
  const int width = bare_line.length() + (printed_line.length() - bare_line.length()) * 3 / 4;
  return width < limit;
}

}  // namespace listovane
