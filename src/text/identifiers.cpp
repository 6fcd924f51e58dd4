// name extraction from declaration lines. The windows and cuts below reproduce the
// listing's established behaviour exactly, odd widths included, since the index and the
// variable highlighting depend on which characters end up in a name.
#include "text/identifiers.h"

#include "text/whole_word.h"

namespace listovane {

namespace {

// The window after a routine keyword spans `start` + 50 characters (so only 51 for a
// start of 1); storing it as a name keeps at most 60 of them.
constexpr int kWindowExtra = 50;

}  // namespace

Name60 ExtractRoutineName(int start, std::string_view line) {
  Name60 window = Copy(line, start, start + kWindowExtra);  // storing cuts to 60
  while (window.at(1) == ' ') window.Delete(1, 1);          // blanks only: a tab stays

  const int paren = window.Find("(");
  if (paren > 0) {
    // Everything ahead of a parameter list is the name, blanks and ";" included.
    window.Truncate(paren - 1);
    return window;
  }
  const int semicolon = window.Find(";");
  if (semicolon > 0) window.Truncate(semicolon - 1);
  const int blank = window.Find(" ");
  if (blank > 0) window.Truncate(blank - 1);
  return window;
}

void RemoveTypeKeywords(SourceLine& text) {
  for (const std::string_view word : kTypeKeywords) {
    const int pos = text.Find(word);
    if (pos == 0) continue;
    // Only the leftmost occurrence counts; inside a longer identifier it is kept.
    if (IsWholeWord(pos, static_cast<int>(word.size()), text, kLeadDelimiters, kTrailDelimiters)) {
      text.Delete(pos, static_cast<int>(word.size()));
    }
  }
}

void NextDeclaredName(Name60& name, SourceLine& text) {
  name = kNoName;
  const int comma = text.Find(",");
  if (comma > 0) {
    // The first comma is taken wherever it stands, after the colon too.
    name = text.Sub(1, comma - 1);  // the 60-character cut comes before blanks go
    text.Delete(1, comma);
  } else {
    if (text.Contains(":")) {
      RemoveTypeKeywords(text);
      const int colon = text.Find(":");
      name = text.Sub(1, colon - 1);
    }
    text = kNoName;
  }

  if (name != kNoName) {
    Name60 packed;
    for (const char letter : name.view()) {
      if (letter != ' ') packed.Append(letter);
    }
    name = packed;
  }
  if (name.empty()) name = kNoName;
}

}  // namespace listovane
