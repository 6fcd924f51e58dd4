// Case and record blocks: blanks the string literals of stripped_line, then appends the
// block marker to a line whose case, implementation or record keyword is a whole word,
// so that the nesting count sees a "begin" for a block that "end" closes on its own.
#include "styles/case_blocks.h"

#include <algorithm>
#include <string_view>

#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane {
namespace {

// A literal is replaced by at most this many blanks; a longer one shortens the line.
constexpr int kMaxLiteralBlanks = 58;
// The capitalised form of a keyword is its first letter as a capital and at most this
// many letters after it.
constexpr int kCapitalisedTail = 20;

// The keywords that open a block without "begin", tried in this order.
constexpr BlockWords::Word kKeywords[] = {BlockWords::kCase, BlockWords::kImplementation,
                                          BlockWords::kRecord};

// The head of a variant part ("case", a tag, ":", a type, "of") has no "end" of its own.
// The line holds " case ", " Case " or " CASE " and a ":"; the three are the case forms
// of "case" among its caseless `starts`, between blanks.
bool IsVariantHead(const SourceLine& line, const Positions& starts) {
  if (starts.empty() || !line.Contains(":")) return false;
  constexpr std::string_view kCase = BlockWords::kWords[BlockWords::kCase];
  const char* const text = line.padded_data();
  const int end = line.length() - static_cast<int>(kCase.size());  // a blank must follow
  for (int at = starts.FirstFrom(1); at >= 0 && at < end; at = starts.FirstFrom(at + 1)) {
    if (text[at - 1] != ' ' || text[at + kCase.size()] != ' ') continue;
    for (const std::string_view form : {"case", "Case", "CASE"}) {
      if (FormAt(form, text, at)) return true;
    }
  }
  return false;
}

// Replaces each string literal by blanks, in place: the literal from its opening to its
// closing quote becomes as many blanks, at most kMaxLiteralBlanks (a longer literal
// shortens the line). An unclosed quote becomes kMarkerChar, and a literal that closes
// with the line's last character is dropped with the rest. Each round takes the first
// quote of the line; the text before it and the blanks hold none, so the next round
// looks only after them.
void BlankLiterals(SourceLine& line) {
  static constexpr std::string_view kBlanks(
      "                                                          ");
  static_assert(kBlanks.size() == kMaxLiteralBlanks);

  int from = 1;  // no quote before this position
  for (;;) {
    const int open = line.FindFrom("'", from);
    if (open == 0) return;
    const int close = line.FindFrom("'", open + 1);
    if (close == 0) {
      line.set(open, kMarkerChar);
      return;
    }
    if (close == line.length()) {
      line.Truncate(open - 1);
      return;
    }
    const int literal = close - open + 1;  // both quotes included
    const int blanks = std::min(literal, kMaxLiteralBlanks);
    line.Delete(open, literal - blanks);
    for (int i = 0; i < blanks; ++i) line.set(open + i, ' ');
    from = open + blanks;
  }
}

// True when `line` holds the keyword, in one of its three forms (as written, capitalised,
// in capitals), as a whole word. The first form found decides, and only its leftmost
// occurrence is judged; a non-whole occurrence is cut away with everything before it
// and the search restarts with the form as written. The positions of the three forms
// are among the keyword's caseless starts in `words`, and a cut of the line is the same
// line searched from the cut on, with the cut counting as the line's start for the
// whole-word test.
bool HoldsWholeKeyword(BlockWords::Word keyword, const BlockWords& words, const SourceLine& line) {
  const char* const text = line.padded_data();
  const int length = static_cast<int>(BlockWords::kWords[keyword].size());
  int from = 0;  // 0-based start of the cut line
  for (;;) {
    const int start = words.FirstFormStart(keyword, line, from);
    if (start < 0) return false;
    const bool lead = start == from || kLeadDelimiters[static_cast<unsigned char>(text[start - 1])];
    const bool trail = start + length >= line.length() ||
                       kTrailDelimiters[static_cast<unsigned char>(text[start + length])];
    if (lead && trail) return true;
    from = start + length;
  }
}

// The keywords of this stage are small letters, so their caseless starts hold their
// three forms, and short enough for the capitalised form to be the whole keyword with
// its first letter a capital, the form CaseFormOf tells.
constexpr bool AreSmallLetterKeywords() {
  for (const BlockWords::Word word : kKeywords) {
    const std::string_view keyword = BlockWords::kWords[word];
    if (!IsSmallLetterWord(keyword) || keyword.size() > 1 + kCapitalisedTail) return false;
  }
  return true;
}
static_assert(AreSmallLetterKeywords());

}  // namespace

namespace case_blocks_detail {

void MarkLine(SourceLine& stripped_line, BlockWords& words) {
  // A variant head is left exactly as it is, literals included.
  if (IsVariantHead(stripped_line, words.starts(BlockWords::kCase))) return;
  if (words.may_hold_quote() && stripped_line.Contains("'")) {
    BlankLiterals(stripped_line);
    // Blanking puts blanks or kMarkerChar between the pieces of the line it keeps, so it
    // leaves no word that the line did not hold; words it held may have moved or gone.
    // It leaves no quote either.
    if (!words.empty()) words = BlockWords(stripped_line, false);
  }
  for (const BlockWords::Word word : kKeywords) {
    if (HoldsWholeKeyword(word, words, stripped_line)) {
      // One marker per line, kept to 120 characters; a blank opens it, so no word runs
      // into it, and its "beGin" counts when it fits whole.
      const int end = stripped_line.length();
      stripped_line.Append(kBlockMarker);
      if (stripped_line.length() - end == static_cast<int>(kBlockMarker.size())) {
        words.AddBegin(end + static_cast<int>(kBlockMarker.find('b')));
      }
      return;
    }
  }
}

}  // namespace case_blocks_detail
}  // namespace listovane
