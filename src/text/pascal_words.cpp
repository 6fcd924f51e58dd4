#include "text/pascal_words.h"

#include <array>
#include <cstring>
#include <string_view>

namespace listovane {

namespace {

using pascal_words_detail::Entry;
using pascal_words_detail::kEntries;
using W = PascalWord;

constexpr size_t kLongest = pascal_words_detail::kLongestWord;

// A word of at most 16 bytes in small letters as two numbers, 0 past its end. Or-ing
// 0x20 lowers the capitals and leaves small letters and digits alone; "_" becomes 7F,
// which no entry holds.
struct Packed {
  uint64_t low = 0;
  uint64_t high = 0;
  friend bool operator==(const Packed&, const Packed&) = default;
};

constexpr Packed Pack(const char* text, size_t size) {
  Packed packed;
  for (size_t i = 0; i < size; ++i) {
    const uint64_t byte = static_cast<unsigned char>(text[i]) | 0x20u;
    (i < 8 ? packed.low : packed.high) |= byte << (8 * (i % 8));
  }
  return packed;
}

// Pack of a word whose text may be read 16 bytes from its start, by two loads.
Packed PackLoaded(const char* text, size_t size) {
  constexpr uint64_t kLower = 0x2020202020202020;
  uint64_t low;
  uint64_t high;
  std::memcpy(&low, text, sizeof low);
  std::memcpy(&high, text + 8, sizeof high);
  Packed packed;
  if (size < 8) {
    packed.low = (low | kLower) & ((uint64_t{1} << (8 * size)) - 1);
  } else {
    packed.low = low | kLower;
    if (size > 8) packed.high = (high | kLower) & ((uint64_t{1} << (8 * (size - 8))) - 1);
  }
  return packed;
}

constexpr size_t kLetters = 26;

struct Table {
  // The entries by length and initial, those of each length and initial in one stretch
  // of `packed` and `words`: of length n and initial c (a = 0), from first[n * 26 + c]
  // to first[n * 26 + c + 1].
  std::array<Packed, std::size(kEntries)> packed{};
  std::array<PascalWord, std::size(kEntries)> words{};
  std::array<uint8_t, (kLongest + 1) * kLetters + 1> first{};
};

constexpr Table MakeTable() {
  Table table;
  size_t at = 0;
  for (size_t n = 0; n <= kLongest; ++n) {
    for (size_t c = 0; c < kLetters; ++c) {
      table.first[n * kLetters + c] = static_cast<uint8_t>(at);
      for (const Entry& entry : kEntries) {
        if (entry.text.size() != n || static_cast<size_t>(entry.text[0] - 'a') != c) continue;
        table.packed[at] = Pack(entry.text.data(), n);
        table.words[at] = entry.word;
        ++at;
      }
    }
  }
  table.first[(kLongest + 1) * kLetters] = static_cast<uint8_t>(at);
  return table;
}

constexpr Table kTable = MakeTable();

constexpr pascal_words_detail::RoleFilter MakeRoleFilter() {
  pascal_words_detail::RoleFilter filter{};
  for (const Entry& entry : kEntries) {
    if (entry.word == W::kReserved) continue;
    filter[entry.text.size()][entry.text[0] - 'a'] |= uint32_t{1} << (entry.text[1] - 'a');
  }
  return filter;
}

}  // namespace

namespace pascal_words_detail {

constexpr RoleFilter kRoleFilter = MakeRoleFilter();

}  // namespace pascal_words_detail

PascalWord ClassifyWord(const char* text, size_t size) {
  if (size < 2 || size > kLongest) return W::kName;
  const unsigned initial = (static_cast<unsigned char>(text[0]) | 0x20u) - 'a';
  if (initial >= kLetters) return W::kName;
  const size_t group = size * kLetters + initial;
  const size_t last = kTable.first[group + 1];
  size_t entry = kTable.first[group];
  if (entry == last) return W::kName;
  const Packed packed = PackLoaded(text, size);
  for (; entry < last; ++entry) {
    if (kTable.packed[entry] == packed) return kTable.words[entry];
  }
  return W::kName;
}

}  // namespace listovane
