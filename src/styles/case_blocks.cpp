// Case and record blocks: blanks the string literals of stripped_line, then appends the
// block marker to a line whose case, implementation or record keyword is a whole word,
// so that the nesting count sees a "begin" for a block that "end" closes on its own.
#include "styles/case_blocks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/line_search.h"
#include "text/whole_word.h"

namespace listovane {
namespace {

// A literal is replaced by at most this many blanks; a longer one shortens the line.
constexpr int kMaxLiteralBlanks = 58;
// The capitalised form keeps at most this many characters after the first.
constexpr int kCapitalisedTail = 20;
// Turns a small letter into its capital in the character set of the source.
constexpr int kCaseShift = 32;

using KeywordForm = Bounded<60>;

char Shifted(char c) { return static_cast<char>(static_cast<unsigned char>(c) - kCaseShift); }

// The head of a variant part ("case", a tag, ":", a type, "of") has no "end" of its own.
// The line holds " case ", " Case " or " CASE " and a ":"; the three are the case forms
// of "case" among its caseless starts, between blanks.
bool IsVariantHead(const SourceLine& line) {
  if (!line.Contains(":")) return false;
  constexpr std::string_view kCase = "case";
  const Positions starts =
      FindCaseless(kCase, line.padded_data(), static_cast<size_t>(line.length()));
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
void BlankLiterals(SourceLine& w) {
  static constexpr std::string_view kBlanks(
      "                                                          ");
  static_assert(kBlanks.size() == kMaxLiteralBlanks);

  int from = 1;  // no quote before this position
  for (;;) {
    const int open = w.FindFrom("'", from);
    if (open == 0) return;
    const int close = w.FindFrom("'", open + 1);
    if (close == 0) {
      w.set(open, kMarkerChar);
      return;
    }
    if (close == w.length()) {
      w.Truncate(open - 1);
      return;
    }
    const int literal = close - open + 1;  // both quotes included
    const int blanks = std::min(literal, kMaxLiteralBlanks);
    w.Delete(open, literal - blanks);
    for (int i = 0; i < blanks; ++i) w.set(open + i, ' ');
    from = open + blanks;
  }
}

// True when `line` holds the keyword, in one of its three forms, as a whole word. A
// non-whole occurrence is cut away with everything before it and the search restarts
// with the form as written. The line is copied only when something must be cut.
bool HoldsWholeKeyword(std::string_view keyword, const SourceLine& line) {
  if (keyword.empty()) return false;
  const std::string_view as_written = keyword.substr(0, KeywordForm::kCapacity);
  // The capitalised form: the first character shifted, at most kCapitalisedTail after it.
  char capitalised_bytes[1 + kCapitalisedTail];
  const std::string_view tail = keyword.substr(1, kCapitalisedTail);
  capitalised_bytes[0] = Shifted(keyword[0]);
  std::memcpy(capitalised_bytes + 1, tail.data(), tail.size());
  const std::string_view capitalised(capitalised_bytes, 1 + tail.size());
  char capitals_bytes[KeywordForm::kCapacity];
  for (size_t i = 0; i < as_written.size(); ++i) capitals_bytes[i] = Shifted(as_written[i]);
  const std::string_view capitals(capitals_bytes, as_written.size());

  const int length = static_cast<int>(as_written.size());
  const SourceLine* w = &line;
  std::optional<SourceLine> cut;  // made at the first cut only
  for (;;) {
    int p = w->Find(as_written);
    if (p == 0) p = w->Find(capitalised);
    if (p == 0) p = w->Find(capitals);
    if (p == 0) return false;
    if (IsWholeWord(p, length, *w, kLeadDelimiters, kTrailDelimiters)) return true;
    if (!cut) w = &cut.emplace(line);
    cut->Delete(1, p + length - 1);
  }
}

// The form of `keyword` (small letters) that stands at `at`, where a caseless search
// found it: each byte there is the keyword's letter or its capital.
enum class Form { kAsWritten, kCapitalised, kCapitals, kOther };
Form FormOf(std::string_view keyword, const char* at) {
  size_t capitals = 0;
  for (size_t i = 0; i < keyword.size(); ++i) capitals += at[i] != keyword[i];
  if (capitals == 0) return Form::kAsWritten;
  if (capitals == keyword.size()) return Form::kCapitals;
  if (capitals == 1 && at[0] != keyword[0]) return Form::kCapitalised;
  return Form::kOther;
}

// HoldsWholeKeyword for a keyword of small letters whose capitalised form is whole, from
// one caseless search: the positions of its three forms are among the starts found, and
// a cut of the line is the same line searched from the cut on, with the cut counting as
// the line's start for the whole-word test.
bool HoldsWholeSmallLetterKeyword(std::string_view keyword, const SourceLine& line) {
  const Positions starts =
      FindCaseless(keyword, line.padded_data(), static_cast<size_t>(line.length()));
  if (starts.empty()) return false;
  const char* const text = line.padded_data();
  const int length = static_cast<int>(keyword.size());
  int from = 0;  // 0-based start of the cut line
  for (;;) {
    int found[3] = {-1, -1, -1};  // leftmost start of each form, from the cut on
    for (int at = starts.FirstFrom(from); at >= 0; at = starts.FirstFrom(at + 1)) {
      const Form form = FormOf(keyword, text + at);
      if (form != Form::kOther && found[static_cast<int>(form)] < 0) {
        found[static_cast<int>(form)] = at;
      }
    }
    const int p = found[0] >= 0 ? found[0] : found[1] >= 0 ? found[1] : found[2];
    if (p < 0) return false;
    const bool lead = p == from || kLeadDelimiters[static_cast<unsigned char>(text[p - 1])];
    const bool trail = p + length >= line.length() ||
                       kTrailDelimiters[static_cast<unsigned char>(text[p + length])];
    if (lead && trail) return true;
    from = p + length;
  }
}

constexpr bool AreSmallLetterKeywords(const BlockKeywordList& keywords) {
  for (const std::string_view keyword : keywords) {
    if (!IsSmallLetterWord(keyword) || keyword.size() > 1 + kCapitalisedTail) return false;
  }
  return true;
}
static_assert(AreSmallLetterKeywords(kBlockKeywords));

}  // namespace

void MarkCaseBlocks(const BlockKeywordList& keywords, SourceLine& stripped_line) {
  if (IsVariantHead(stripped_line)) return;  // left exactly as it is, literals included
  if (stripped_line.Contains("'")) BlankLiterals(stripped_line);
  const bool small_letters = &keywords == &kBlockKeywords || AreSmallLetterKeywords(keywords);
  for (const std::string_view keyword : keywords) {
    if (small_letters ? HoldsWholeSmallLetterKeyword(keyword, stripped_line)
                      : HoldsWholeKeyword(keyword, stripped_line)) {
      stripped_line.Append(kBlockMarker);  // one marker per line, kept to 120 characters
      return;
    }
  }
}

}  // namespace listovane
