// Case and record blocks: blanks the string literals of StrippedLine, then appends the
// block marker to a line whose case, implementation or record keyword is a whole word,
// so that the nesting count sees a "begin" for a block that "end" closes on its own.
#include "styles/case_blocks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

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
bool IsVariantHead(const SourceLine& line) {
  return (line.Contains(" case ") || line.Contains(" Case ") || line.Contains(" CASE ")) &&
         line.Contains(":");
}

// Replaces each string literal by blanks; an unclosed quote becomes MarkerChar, and a
// literal that closes with the line's last character is dropped with the rest.
SourceLine BlankLiterals(const SourceLine& line) {
  static constexpr std::string_view kBlanks(
      "                                                          ");
  static_assert(kBlanks.size() == kMaxLiteralBlanks);

  SourceLine w = line;
  while (w.Contains("'")) {
    const int q = w.Find("'");
    w.Delete(q, 1);
    const SourceLine before = w.Sub(1, q - 1);
    const int q2 = w.Find("'");  // now the quote that closes the literal
    if (q2 > 0 && q2 < w.length()) {
      const int n = std::min(q2 - q + 2, kMaxLiteralBlanks);
      SourceLine joined = before;
      joined.Append(kBlanks.substr(0, static_cast<size_t>(n)));
      joined.Append(w.Sub(q2 + 1, SourceLine::kCapacity));
      w = joined;
    } else if (q2 == 0) {
      w.Insert(std::string_view(&MarkerChar, 1), q);
      break;
    } else {
      w = before;
      break;
    }
  }
  return w;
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
    if (IsWholeWord(p, length, *w, LeadDelimiters, TrailDelimiters)) return true;
    if (!cut) w = &cut.emplace(line);
    cut->Delete(1, p + length - 1);
  }
}

}  // namespace

void MarkCaseBlocks(const BlockKeywordList& keywords, SourceLine& StrippedLine) {
  if (IsVariantHead(StrippedLine)) return;  // left exactly as it is, literals included
  if (StrippedLine.Contains("'")) StrippedLine = BlankLiterals(StrippedLine);
  for (const std::string_view keyword : keywords) {
    if (HoldsWholeKeyword(keyword, StrippedLine)) {
      StrippedLine.Append(BlockMarker);  // one marker per line, kept to 120 characters
      return;
    }
  }
}

}  // namespace listovane
