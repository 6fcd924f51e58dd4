// The words of Pascal that the keyword stage tells apart, in any letter case: the
// reserved words, and the few other words that matter to the structure of a source.
#pragma once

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

}  // namespace listovane
