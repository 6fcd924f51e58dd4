#include "text/name_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace listovane {
namespace {

// A name that occurs in a line is always a candidate, whatever its length and whatever
// bytes share its pairs' low bits; most names that do not occur are not candidates.
TEST(NameIndex, EveryNameThatOccursIsACandidate) {
  std::mt19937 random(1989);
  // "!" and "a" share their low bits, as do "A" and 0x81.
  const std::string bytes = "aAbB1!Qq \x81\xc1_(";
  auto text = [&](size_t max_length) {
    std::string t;
    const size_t length = random() % (max_length + 1);
    for (size_t i = 0; i < length; ++i) t += bytes[random() % bytes.size()];
    return t;
  };
  for (int trial = 0; trial < 5000; ++trial) {
    NameTable table{};
    for (Name60& name : table) name = text(4);
    const NameIndex index(table);
    const std::string line = text(60);
    const NameIndex::Slots candidates = index.Candidates(line);
    for (int i = 0; i < kTableSlots; ++i) {
      const Name60& name = table[static_cast<size_t>(i)];
      if (!name.empty() && line.find(name.view()) != std::string::npos) {
        ASSERT_TRUE(candidates & (NameIndex::Slots{1} << i)) << name.str() << " in " << line;
      }
      if (name.empty()) {
        ASSERT_FALSE(candidates & (NameIndex::Slots{1} << i));
      }
    }
  }
}

TEST(NameIndex, LeavesOutNamesWhoseEndsTheLineLacks) {
  NameTable table{};
  table[0] = "Balance1";
  table[1] = "x";
  table[2] = "TotalDebit";
  const NameIndex index(table);
  EXPECT_EQ(index.Candidates("  Bal := Balance1(a);"), 1u);
  EXPECT_EQ(index.Candidates("  Balance := 0;"), 0u);  // "e1" is not in it
  EXPECT_EQ(index.Candidates("  x := 0; TotalDebit := x;"), 6u);
  EXPECT_EQ(index.Candidates(""), 0u);
}

}  // namespace
}  // namespace listovane
