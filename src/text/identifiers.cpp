#include "text/identifiers.h"

namespace listovane {

// Placeholders until the extraction rules are built.
Name60 ExtractRoutineName(int, std::string_view) { return {}; }
void RemoveTypeKeywords(SourceLine&) {}
void NextDeclaredName(Name60& Name, SourceLine& Text) {
  Name = kNoName;
  Text = kNoName;
}

}  // namespace listovane
