// A byte set must never miss a byte the text holds, whatever its value.
#include "reference/byte_set.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

TEST(ByteSet, HoldsEveryByteOfItsTextAndNoOther) {
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    const ByteSet set(one);
    for (int d = 0; d < 256; ++d) {
      ASSERT_EQ(set.Has(static_cast<char>(d)), c == d) << c << " " << d;
    }
  }
}

TEST(ByteSet, AWordMayBeHeldWhenItsFirstAndLastBytesAre) {
  ByteSet set("  Total := \x9b;");
  EXPECT_TRUE(set.MayHold("Tl"));
  EXPECT_TRUE(set.MayHold("T\x9b"));
  EXPECT_FALSE(set.MayHold("Count"));  // no C
  EXPECT_FALSE(set.MayHold("Tx"));     // no x
  EXPECT_FALSE(set.MayHold(""));
  set.Add("\x1bGx");
  EXPECT_TRUE(set.MayHold("Tx"));
}

}  // namespace
}  // namespace listovane
