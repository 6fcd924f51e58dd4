// The words of Pascal that the keyword stage tells apart, in any letter case: the
// reserved words, and the few other words that matter to the structure of a source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listovane {

enum class PascalWord : uint8_t {
  kName,      // any word that is not reserved and not one of those below
  kReserved,  // a reserved word without a role of its own below
  // Reserved words with a role.
  kAsm,
  kBegin,
  kCase,
  kClass,
  kConstructor,
  kDestructor,
  kEnd,
  kFunction,
  kImplementation,
  kInitialization,
  kFinalization,
  kInterface,
  kObject,
  kOf,
  kOperator,
  kProcedure,
  kProgram,
  kRecord,
  kTry,
  kType,
  kUnit,
  kVar,
  // Declaration words that begin a routine's declarations or end its heading.
  kConst,
  kLabel,
  kResourcestring,
  kThreadvar,
  kExports,
  kProperty,
  kUses,
  // Not reserved.
  kForward,
  kExternal,
  kClassLike,  // dispinterface, objcclass, objcprotocol, objccategory, cppclass
};

// True for the words that are reserved (kReserved and every role up to kUses).
constexpr bool IsReserved(PascalWord word) {
  return word != PascalWord::kName && word < PascalWord::kForward;
}

// The word of the `size` bytes at `text`, a run of ASCII letters, digits and "_", in
// any letter case. `text` must be readable 16 bytes from its start, as a word of a padded
// line is (see text/read_slack.h).
PascalWord ClassifyWord(const char* text, size_t size);

namespace pascal_words_detail {

struct Entry {
  std::string_view text;
  PascalWord word;
};

// The reserved words of Turbo Pascal, Free Pascal and Delphi, and the other words that
// the keyword stage looks for; small letters.
inline constexpr Entry kEntries[] = {
    {"and", PascalWord::kReserved},
    {"array", PascalWord::kReserved},
    {"as", PascalWord::kReserved},
    {"asm", PascalWord::kAsm},
    {"begin", PascalWord::kBegin},
    {"case", PascalWord::kCase},
    {"class", PascalWord::kClass},
    {"const", PascalWord::kConst},
    {"constructor", PascalWord::kConstructor},
    {"destructor", PascalWord::kDestructor},
    {"div", PascalWord::kReserved},
    {"do", PascalWord::kReserved},
    {"downto", PascalWord::kReserved},
    {"else", PascalWord::kReserved},
    {"end", PascalWord::kEnd},
    {"except", PascalWord::kReserved},
    {"exports", PascalWord::kExports},
    {"file", PascalWord::kReserved},
    {"finalization", PascalWord::kFinalization},
    {"finally", PascalWord::kReserved},
    {"for", PascalWord::kReserved},
    {"function", PascalWord::kFunction},
    {"goto", PascalWord::kReserved},
    {"if", PascalWord::kReserved},
    {"implementation", PascalWord::kImplementation},
    {"in", PascalWord::kReserved},
    {"inherited", PascalWord::kReserved},
    {"initialization", PascalWord::kInitialization},
    {"inline", PascalWord::kReserved},
    {"interface", PascalWord::kInterface},
    {"is", PascalWord::kReserved},
    {"label", PascalWord::kLabel},
    {"library", PascalWord::kReserved},
    {"mod", PascalWord::kReserved},
    {"nil", PascalWord::kReserved},
    {"not", PascalWord::kReserved},
    {"object", PascalWord::kObject},
    {"of", PascalWord::kOf},
    {"on", PascalWord::kReserved},
    {"operator", PascalWord::kOperator},
    {"or", PascalWord::kReserved},
    {"out", PascalWord::kReserved},
    {"packed", PascalWord::kReserved},
    {"procedure", PascalWord::kProcedure},
    {"program", PascalWord::kProgram},
    {"property", PascalWord::kProperty},
    {"raise", PascalWord::kReserved},
    {"record", PascalWord::kRecord},
    {"repeat", PascalWord::kReserved},
    {"resourcestring", PascalWord::kResourcestring},
    {"set", PascalWord::kReserved},
    {"shl", PascalWord::kReserved},
    {"shr", PascalWord::kReserved},
    {"string", PascalWord::kReserved},
    {"then", PascalWord::kReserved},
    {"threadvar", PascalWord::kThreadvar},
    {"to", PascalWord::kReserved},
    {"try", PascalWord::kTry},
    {"type", PascalWord::kType},
    {"unit", PascalWord::kUnit},
    {"until", PascalWord::kReserved},
    {"uses", PascalWord::kUses},
    {"var", PascalWord::kVar},
    {"while", PascalWord::kReserved},
    {"with", PascalWord::kReserved},
    {"xor", PascalWord::kReserved},
    {"forward", PascalWord::kForward},
    {"external", PascalWord::kExternal},
    {"dispinterface", PascalWord::kClassLike},
    {"objcclass", PascalWord::kClassLike},
    {"objcprotocol", PascalWord::kClassLike},
    {"objccategory", PascalWord::kClassLike},
    {"cppclass", PascalWord::kClassLike},
};

constexpr size_t kLongestWord = 14;
// Of each length, by the first letter (a = 0): a bit for each second letter that one of
// the words with a role (any but kName and kReserved) has with that length and first
// letter.
using RoleFilter = std::array<std::array<uint32_t, 26>, kLongestWord + 1>;
extern const RoleFilter kRoleFilter;

}  // namespace pascal_words_detail

// Of each length, by the low five bits of the first letter (the same for both cases of a
// letter, a = 1): a bit for each second letter, by its low five bits, that one of the
// chosen words has with that length and first letter.
using WordFilter = std::array<std::array<uint32_t, 32>, pascal_words_detail::kLongestWord + 1>;

// The filter of the words for which `keep(word)` is true.
template <typename Keep>
constexpr WordFilter MakeWordFilter(Keep keep) {
  WordFilter filter{};
  for (const pascal_words_detail::Entry& entry : pascal_words_detail::kEntries) {
    if (!keep(entry.word)) continue;
    filter[entry.text.size()][entry.text[0] & 31] |= uint32_t{1} << (entry.text[1] & 31);
  }
  return filter;
}

// Whether a run of `size` letters (at least 2) at `text` may be one of the words of
// `filter`, by its length and first two letters.
inline bool MayBeIn(const WordFilter& filter, const char* text, size_t size) {
  return size <= pascal_words_detail::kLongestWord &&
         ((filter[size][static_cast<unsigned char>(text[0]) & 31] >>
           (static_cast<unsigned char>(text[1]) & 31)) &
          1) != 0;
}

// False for every word of a length and first two letters that no word with a role (any
// but kName and kReserved) has, which is most names: a scan that acts only on the words
// with a role passes over those without classifying them. True for the others.
inline bool MayHaveRole(const char* text, size_t size) {
  using pascal_words_detail::kRoleFilter;
  if (size < 2 || size > pascal_words_detail::kLongestWord) return false;
  const unsigned first = (static_cast<unsigned char>(text[0]) | 0x20u) - 'a';
  const unsigned second = (static_cast<unsigned char>(text[1]) | 0x20u) - 'a';
  return first < 26 && second < 26 && ((kRoleFilter[size][first] >> second) & 1) != 0;
}

}  // namespace listovane
