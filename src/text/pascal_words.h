// The words of Pascal that the keyword stage tells apart, in any letter case: the
// reserved words, and the few other words that matter to the structure of a source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

constexpr size_t kLongestWord = 14;
// Of each length, by the first letter (a = 0): a bit for each second letter that one of
// the words with a role (any but kName and kReserved) has with that length and first
// letter.
using RoleFilter = std::array<std::array<uint32_t, 26>, kLongestWord + 1>;
extern const RoleFilter kRoleFilter;

}  // namespace pascal_words_detail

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
