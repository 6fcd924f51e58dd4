// The words of Pascal that the keyword stage tells apart, in any letter case: the
// reserved words, and the few other words that matter to the structure of a source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The first two letters of the words of `filter`, of any length: by the low five bits
// of the first letter, a bit for each second letter.
using PairFilter = std::array<uint32_t, 32>;

constexpr PairFilter PairsOf(const WordFilter& filter) {
  PairFilter pairs{};
  for (const auto& of_length : filter) {
    for (size_t first = 0; first < pairs.size(); ++first) pairs[first] |= of_length[first];
  }
  return pairs;
}

// Whether a run of letters at `text` may be one of the words of a filter by its first two
// letters (`pairs`, of that filter): a test that needs no length.
inline bool MayBeginOne(const PairFilter& pairs, const char* text) {
  return ((pairs[static_cast<unsigned char>(text[0]) & 31] >>
           (static_cast<unsigned char>(text[1]) & 31)) &
          1) != 0;
}

// Whether a run of `size` letters (at least 2) at `text` may be one of the words of
// `filter`, by its length and first two letters.
inline bool MayBeIn(const WordFilter& filter, const char* text, size_t size) {
  return size <= pascal_words_detail::kLongestWord &&
         ((filter[size][static_cast<unsigned char>(text[0]) & 31] >>
           (static_cast<unsigned char>(text[1]) & 31)) &
          1) != 0;
}

namespace pascal_words_detail {

// A word of at most 16 bytes in small letters as two numbers, 0 past its end.
struct Letters {
  uint64_t low = 0;
  uint64_t high = 0;
};

constexpr Letters LettersOf(std::string_view word) {
  Letters letters;
  for (size_t i = 0; i < word.size(); ++i) {
    (i < 8 ? letters.low : letters.high) |= uint64_t{static_cast<unsigned char>(word[i])}
                                            << (8 * (i % 8));
  }
  return letters;
}

// The words with a role, and for each length, second letter and last letter (by their
// low five bits, the same for both cases of a letter) the one of them that has them, if
// any: no two have the same.
struct RoleIndex {
  std::array<Letters, std::size(kEntries) + 1> letters{};  // [0]: none
  std::array<PascalWord, std::size(kEntries) + 1> words{};
  std::array<uint8_t, (kLongestWord + 1) * 32 * 32> slots{};
};

constexpr size_t RoleSlot(size_t size, unsigned second, unsigned last) {
  return (size * 32 + (second & 31)) * 32 + (last & 31);
}

constexpr RoleIndex MakeRoleIndex() {
  RoleIndex index;
  uint8_t count = 0;
  for (const Entry& entry : kEntries) {
    if (entry.word == PascalWord::kReserved) continue;
    const std::string_view text = entry.text;
    uint8_t& slot = index.slots[RoleSlot(text.size(), static_cast<unsigned char>(text[1]),
                                         static_cast<unsigned char>(text.back()))];
    if (slot != 0) throw "two words with a role share their length, second and last letter";
    slot = ++count;
    index.letters[count] = LettersOf(text);
    index.words[count] = entry.word;
  }
  return index;
}

inline constexpr RoleIndex kRoleIndex = MakeRoleIndex();

}  // namespace pascal_words_detail

// The word with a role that a run of `size` ASCII letters (2 or more) at `text` is, in any
// letter case, or kName. `text` must be readable 16 bytes from its start, as a word of a
// padded line is (see text/read_slack.h).
inline PascalWord RoleOfLetters(const char* text, size_t size) {
  using pascal_words_detail::kRoleIndex;
  if (size > pascal_words_detail::kLongestWord) return PascalWord::kName;
  const unsigned slot = kRoleIndex.slots[pascal_words_detail::RoleSlot(
      size, static_cast<unsigned char>(text[1]), static_cast<unsigned char>(text[size - 1]))];
  if (slot == 0) return PascalWord::kName;
  // Setting bit 5 turns a capital into its small letter; the bytes past the run do not
  // count.
  constexpr uint64_t kLower = 0x2020202020202020;
  uint64_t low;
  uint64_t high;
  std::memcpy(&low, text, sizeof low);
  std::memcpy(&high, text + 8, sizeof high);
  low |= kLower;
  high |= kLower;
  if (size < 8) {
    low &= (uint64_t{1} << (8 * size)) - 1;
    high = 0;
  } else {
    high &= size == 8 ? 0 : ~uint64_t{0} >> (8 * (16 - size));
  }
  const pascal_words_detail::Letters& word = kRoleIndex.letters[slot];
  return low == word.low && high == word.high ? kRoleIndex.words[slot] : PascalWord::kName;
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
