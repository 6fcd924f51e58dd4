// The search of Bounded texts tests many starts at a time; it must find exactly what a
// plain search finds, wherever the text ends and whatever lies past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "text/bounded.h"

namespace listovane {
namespace {

// The 1-based leftmost start of `needle` at `from` or later, by the library's search.
int Expected(const std::string& text, const std::string& needle, int from) {
  if (needle.empty()) return 0;
  const size_t at = text.find(needle, static_cast<size_t>(std::max(from, 1) - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

TEST(BoundedSearch, AgreesWithAPlainSearchAtEveryLengthAndPlace) {
  // Texts of every length up to the capacity, the needle placed at every start; bytes
  // past the text are left from a longer text that held the needle there.
  const std::string needles[] = {"x", "ab", "end", "Count", std::string(40, 'q') + "r"};
  for (const std::string& needle : needles) {
    for (size_t length = 0; length <= SourceLine::kCapacity; ++length) {
      for (size_t at = 0; at + needle.size() <= SourceLine::kCapacity; at += 7) {
        std::string full(SourceLine::kCapacity, '.');
        full.replace(at, needle.size(), needle);
        SourceLine line = full;
        line.Truncate(static_cast<int>(length));
        const std::string text = full.substr(0, length);
        for (const int from : {0, 1, 2, 17, 33, 119, 121}) {
          ASSERT_EQ(line.FindFrom(needle, from), Expected(text, needle, from))
              << needle << " length " << length << " at " << at << " from " << from;
        }
        ASSERT_EQ(line.Find(needle), Expected(text, needle, 1));
      }
    }
  }
}

TEST(BoundedSearch, ChecksTheMiddleOfACandidateAndTakesTheLeftmost) {
  // First and last characters match at many starts; only the middle tells them apart.
  const SourceLine line = "abXb abYb abZb abYb";
  EXPECT_EQ(line.Find("abYb"), 6);
  EXPECT_EQ(line.FindFrom("abYb", 7), 16);
  EXPECT_EQ(line.Find("abQb"), 0);
  // Overlapping occurrences and a needle as long as the text.
  EXPECT_EQ(SourceLine("aaaaaaaaaaaaaaaaaaaaaab").Find("aab"), 21);
  EXPECT_EQ(SourceLine("begin").Find("begin"), 1);
  EXPECT_EQ(SourceLine("begi").Find("begin"), 0);
  // Bytes above 127 and NUL are characters like any other.
  const SourceLine bytes(std::string("\xff\x00\x9b\x00\x9b", 5));
  EXPECT_EQ(bytes.Find(std::string("\x00\x9b", 2)), 2);
  EXPECT_EQ(bytes.FindFrom(std::string("\x00\x9b", 2), 3), 4);
}

}  // namespace
}  // namespace listovane
