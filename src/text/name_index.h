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
    starts_.fill(0);
    ends_.fill(0);
    for (int i = 0; i < kTableSlots; ++i) {
      const std::string_view name = table[static_cast<size_t>(i)].view();
      if (name.empty()) continue;
      starts_[static_cast<unsigned char>(name.front())] |= Slots{1} << i;
      ends_[static_cast<unsigned char>(name.back())] |= Slots{1} << i;
    }
  }

  // The slots whose name may occur in `text`: both its first and its last byte do.
  Slots Candidates(std::string_view text) const {
    Slots starts = 0;
    Slots ends = 0;
    for (const char c : text) {
      starts |= starts_[static_cast<unsigned char>(c)];
      ends |= ends_[static_cast<unsigned char>(c)];
    }
    return starts & ends;
  }

 private:
  std::array<Slots, 256> starts_{};
  std::array<Slots, 256> ends_{};
};

}  // namespace listovane
