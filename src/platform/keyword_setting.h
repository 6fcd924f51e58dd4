// The setting LISTOVANE_KEYWORDS: whether structure is found only where the source writes
// its structure words in capitals, or in any letter case.
#pragma once

#include <string_view>

namespace listovane {

enum class KeywordCase {
  kCapitalsOnly,  // the words as the source writes them
  kAnyCase,       // the keyword stage puts the structure words into capitals first
};

// "any-case", matched exactly; any other value, or none, keeps the capitals.
inline KeywordCase KeywordCaseFrom(std::string_view value) {
  return value == "any-case" ? KeywordCase::kAnyCase : KeywordCase::kCapitalsOnly;
}

}  // namespace listovane
