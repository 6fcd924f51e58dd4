// For a table of names: per pair of bytes, the names that begin with it and the names
// that end with it (a name of one byte counts as the pair of that byte and itself,
// looked for by byte). One pass over a line then gives the names that may occur in it
// (its first two and its last two bytes stand side by side somewhere in the line), so
// a name that cannot occur is never searched for. Pairs are told apart by the low six
// bits of each byte, which keeps the letters, the digits and most signs apart; a pair
// that only shares its bits with a name's makes the name a candidate that the search
// then rejects.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "index/routine_table.h"

namespace listovane {

class NameIndex {
 public:
  // Bit i - 1 stands for slot i of the table.
  using Slots = uint32_t;
  static_assert(kTableSlots <= 32);

  NameIndex() = default;
  explicit NameIndex(const NameTable& table) { Build(table); }

  // Indexes every slot of `table`; an empty slot is never a candidate.
  void Build(const NameTable& table) {
    pairs_.fill(0);
    singles_.fill(0);
    has_singles_ = false;
    for (int i = 0; i < kTableSlots; ++i) {
      const std::string_view name = table[static_cast<size_t>(i)].view();
      if (name.size() == 1) {
        singles_[static_cast<unsigned char>(name[0])] |= Slots{1} << i;
        has_singles_ = true;
      } else if (name.size() > 1) {
        pairs_[Pair(name[0], name[1])] |= uint64_t{1} << i;
        pairs_[Pair(name[name.size() - 2], name.back())] |= uint64_t{1} << (kEndsShift + i);
      }
    }
  }

  // The slots whose name may occur in `text`.
  Slots Candidates(std::string_view text) const {
    Slots found = 0;
    if (has_singles_) {
      for (const char c : text) found |= singles_[static_cast<unsigned char>(c)];
    }
    if (text.size() < 2) return found;
    // Two pairs a round, each byte's low bits taken once.
    uint64_t seen = 0;
    unsigned before = Low(text[0]);
    size_t i = 1;
    for (; i + 1 < text.size(); i += 2) {
      const unsigned a = Low(text[i]);
      const unsigned b = Low(text[i + 1]);
      seen |= pairs_[(before << kPairBits) | a] | pairs_[(a << kPairBits) | b];
      before = b;
    }
    if (i < text.size()) seen |= pairs_[(before << kPairBits) | Low(text[i])];
    return found | (static_cast<Slots>(seen) & static_cast<Slots>(seen >> kEndsShift));
  }

 private:
  static constexpr unsigned kPairBits = 6;
  static constexpr unsigned kPairMask = (1u << (2 * kPairBits)) - 1;
  static unsigned Low(char c) { return static_cast<unsigned char>(c) & ((1u << kPairBits) - 1); }
  static unsigned Pair(char first, char second) { return (Low(first) << kPairBits) | Low(second); }

  // Per pair: the names that begin with it in the low half, those that end with it in
  // the high half, so one load a pair serves both.
  static constexpr int kEndsShift = 32;
  std::array<uint64_t, kPairMask + 1> pairs_{};
  std::array<Slots, 256> singles_{};
  bool has_singles_ = false;
};

}  // namespace listovane
