#include "text/line_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/bounded.h"

namespace listovane {
namespace {

// Every start, from a plain comparison at each position.
std::vector<int> Expected(const std::string& needle, const std::string& text, bool caseless) {
  std::vector<int> starts;
  for (size_t i = 0; needle.size() <= text.size() && i + needle.size() <= text.size(); ++i) {
    bool match = !needle.empty();
    for (size_t k = 0; k < needle.size() && match; ++k) {
      const char c = text[i + k];
      match = c == needle[k] || (caseless && c == static_cast<char>(needle[k] - 32));
    }
    if (match) starts.push_back(static_cast<int>(i));
  }
  return starts;
}

std::vector<int> All(const Positions& positions) {
  std::vector<int> starts;
  for (int at = positions.FirstFrom(0); at >= 0; at = positions.FirstFrom(at + 1)) {
    starts.push_back(at);
  }
  return starts;
}

// Random lines of every length up to 120 over a few letters in both cases and the bytes
// that fold onto letters without being letters ("@" and "`", "[" and "{"), with bytes
// after the line's end that would match, against a plain comparison.
TEST(LineSearch, FindsEveryStartAsAPlainComparisonDoes) {
  std::mt19937 random(15);
  const std::string letters = "beginBEGINd@`[{ ";
  const std::string words[] = {"b", "be", "end", "begin", "bbb", "nd"};
  for (int trial = 0; trial < 5000; ++trial) {
    std::string text;
    const size_t length = random() % 121;
    for (size_t i = 0; i < length; ++i) text += letters[random() % letters.size()];
    SourceLine line(text + "beginbeginbegin");  // leaves matching bytes past the end
    line.Truncate(static_cast<int>(length));
    for (const std::string& word : words) {
      const size_t size = static_cast<size_t>(line.length());
      ASSERT_EQ(All(FindEvery(word, line.padded_data(), size)), Expected(word, text, false))
          << word << " in \"" << text << "\"";
      ASSERT_EQ(All(FindCaseless(word, line.padded_data(), size)), Expected(word, text, true))
          << word << " in \"" << text << "\"";
    }
  }
}

TEST(LineSearch, PositionsFromAnyStart) {
  Positions positions;
  for (const int at : {0, 5, 63, 64, 100, 119}) positions.Add(at);
  EXPECT_EQ(positions.FirstFrom(0), 0);
  EXPECT_EQ(positions.FirstFrom(6), 63);
  EXPECT_EQ(positions.FirstFrom(64), 64);
  EXPECT_EQ(positions.FirstFrom(65), 100);
  EXPECT_EQ(positions.FirstFrom(120), -1);
  EXPECT_EQ(positions.FirstFrom(200), -1);
  EXPECT_TRUE(Positions().empty());
  EXPECT_EQ(Positions().FirstFrom(0), -1);
}

}  // namespace
}  // namespace listovane
