#include "text/decode_line.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

std::string Decoded(const std::string& raw, bool expand_tabs, size_t keep = 120) {
  SourceLine line = "stale";
  DecodeLine(raw, LineDecoding{expand_tabs}, false, line, keep);
  return line.str();
}

TEST(DecodeLine, TabsGoToTheNextMultipleOfEightBeforeTheCut) {
  struct Case {
    std::string raw;
    std::string decoded;
  };
  const std::string b8(8, ' ');
  const Case cases[] = {
      {"\tx", b8 + "x"},                                // column 0
      {"1234567\tx", "1234567 x"},                      // column 7: one blank
      {"12345678\tx", "12345678" + b8 + "x"},           // column 8
      {"ab\t\tc", "ab      " + b8 + "c"},               // after text, then at a stop
      {"\t", b8},                                       // a tab alone
      {std::string(115, 'a') + "\tzz", std::string(115, 'a') + "     "},  // grows past 120
      {std::string(130, 'a') + "\t", std::string(120, 'a')},             // tab past the cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decoded(c.raw, true), c.decoded) << c.raw;
  }
  EXPECT_EQ(Decoded("\tx", true, 4), "    ");
}

TEST(DecodeLine, WithoutExpansionEveryByteIsACharacter) {
  const std::string bytes("\0\x9b\xff\t", 4);
  EXPECT_EQ(Decoded(bytes, false), bytes);
  EXPECT_EQ(Decoded(std::string(130, 'x'), false), std::string(120, 'x'));
  EXPECT_EQ(Decoded("abcdef", false, 3), "abc");
}

}  // namespace
}  // namespace listovane
