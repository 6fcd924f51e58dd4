// For a table of names: per byte, the names that begin with it and the names that end
// with it. One pass over a line then gives the names that may occur in it (its first
// and its last byte both occur), so a name that cannot occur is never searched for.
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
    bytes_.fill(0);
    for (int i = 0; i < kTableSlots; ++i) {
      const std::string_view name = table[static_cast<size_t>(i)].view();
      if (name.empty()) continue;
      bytes_[static_cast<unsigned char>(name.front())] |= uint64_t{1} << i;
      bytes_[static_cast<unsigned char>(name.back())] |= uint64_t{1} << (kEndsShift + i);
    }
  }

  // The slots whose name may occur in `text`: both its first and its last byte do.
  Slots Candidates(std::string_view text) const {
    uint64_t seen = 0;
    for (const char c : text) seen |= bytes_[static_cast<unsigned char>(c)];
    return static_cast<Slots>(seen) & static_cast<Slots>(seen >> kEndsShift);
  }

 private:
  // Per byte: the names that begin with it in the low half, those that end with it in
  // the high half, so one load a byte serves both.
  static constexpr int kEndsShift = 32;
  std::array<uint64_t, 256> bytes_{};
};

}  // namespace listovane
