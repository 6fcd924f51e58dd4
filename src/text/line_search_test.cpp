#include "text/line_search.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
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
      const char byte = text[i + k];
      match = byte == needle[k] || (caseless && byte == static_cast<char>(needle[k] - 32));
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

constexpr std::array<std::string_view, 5> kBlockWords = {"case", "implementation", "record",
                                                         "begin", "end"};
// Words that overlap one another and themselves, and one longer than 16 letters.
constexpr std::array<std::string_view, 4> kOverlapping = {"ene", "enend", "nen",
                                                          "eeeeeeeeeeeeeeeeeeen"};

// The pairs the scan looks for first: each word's first letters, the block stage's
// pairs, the last pair of each word.
constexpr std::array<size_t, 5> kFirstBlockPairs = {0, 0, 0, 0, 0};
constexpr std::array<size_t, 5> kBlockPairs = {1, 9, 1, 1, 0};
constexpr std::array<size_t, 5> kLastBlockPairs = {1, 11, 3, 2, 0};
constexpr std::array<size_t, 4> kFirstOverlappingPairs = {0, 0, 0, 0};
constexpr std::array<size_t, 4> kLastOverlappingPairs = {0, 2, 0, 17};

// The scan of every word at once, with the pairs `kPairAt`, against one search per word
// and a plain comparison; `tail` follows the line's end in its buffer.
template <const auto& kWords, const auto& kPairAt>
void ExpectScanWithPairs(const std::string& text, const std::string& tail) {
  SourceLine line(text + tail);
  line.Truncate(static_cast<int>(text.size()));
  const size_t size = text.size();
  const WordScan<kWords> scan = ScanCaselessWords<kWords, kPairAt>(line.padded_data(), size);
  unsigned present = 0;
  for (size_t k = 0; k < kWords.size(); ++k) {
    const std::string word(kWords[k]);
    ASSERT_EQ(All(scan.starts[k]), Expected(word, text, true))
        << word << " in \"" << text << "\", pair at " << kPairAt[k];
    ASSERT_TRUE(scan.starts[k] == FindCaseless(word, line.padded_data(), size)) << word;
    if (!scan.starts[k].empty()) present |= 1u << k;
  }
  ASSERT_EQ(scan.present, present) << text;
}

// The scan with each set of pairs of the words.
template <const auto& kWords>
void ExpectScanOf(const std::string& text, const std::string& tail) {
  if constexpr (kWords.size() == kBlockWords.size()) {
    ExpectScanWithPairs<kWords, kFirstBlockPairs>(text, tail);
    ExpectScanWithPairs<kWords, kBlockPairs>(text, tail);
    ExpectScanWithPairs<kWords, kLastBlockPairs>(text, tail);
  } else {
    ExpectScanWithPairs<kWords, kFirstOverlappingPairs>(text, tail);
    ExpectScanWithPairs<kWords, kLastOverlappingPairs>(text, tail);
  }
}

// Random lines of every length up to 120 over the words' letters in both cases, blanks
// (leading ones too), quotes and bytes that fold onto letters or other bytes without
// being them ("@", "`", "[", "{", "\x07"), with words and quotes after the line's end.
TEST(LineSearch, ScanFindsWhatOneSearchPerWordFinds) {
  std::mt19937 random(16);
  const std::string letters = "cCaAsSeEiImMpPlLrRbBgGnNdDoOtT  '@`[{\x07";
  for (int trial = 0; trial < 20000; ++trial) {
    std::string text;
    const size_t length = random() % 121;
    const size_t indent = random() % 3 == 0 ? random() % 40 : 0;
    for (size_t i = 0; i < length; ++i) {
      text += i < indent ? ' ' : letters[random() % letters.size()];
    }
    ExpectScanOf<kBlockWords>(text, "beginendcaserecord'implementation");
    ExpectScanOf<kBlockWords>(text, "beginendcaserecordimplementation");
    ExpectScanOf<kOverlapping>(text, "enendene'");
    if (HasFatalFailure()) return;
  }
}

// Every line of up to five characters over a few letters, blanks and the quote.
TEST(LineSearch, ScanFindsEveryStartInShortLines) {
  const std::string letters = "enEN d'";
  std::vector<std::string> lines = {""};
  for (size_t from = 0; from < lines.size(); ++from) {
    if (lines[from].size() == 5) continue;
    for (const char letter : letters) lines.push_back(lines[from] + letter);
  }
  for (const std::string& text : lines) {
    ExpectScanOf<kOverlapping>(text, "'nen");
    ExpectScanOf<kBlockWords>(text, "end'");
    if (HasFatalFailure()) return;
  }
}

// Each form of a word at every start of lines whose lengths sit on the edges of the
// 16-byte steps and of the line's capacity, in blanks (so the leading blanks run up to
// it), tabs or bytes above 7F, with a word in capitals further on and words after the
// line's end, a form cut by it first: the words at the ends of the steps, cut by the
// line's end or overlapping one another are found where a plain comparison finds them.
TEST(LineSearch, ScanFindsWordsAtTheEdgesOfItsSteps) {
  const size_t lengths[] = {0,  1,  2,  3,  4,  5,   14,  15,  16,  17,  18,  19,  31,
                            32, 33, 34, 47, 48, 49,  50,  63,  64,  65,  66,  79,  80,
                            81, 95, 96, 97, 98, 111, 112, 113, 114, 117, 118, 119, 120};
  const std::string fillers[] = {" ", "\t", "\xE9x"};
  const std::string forms[] = {
      "end",  "End",          "eNd",    "endend",         "begiN",        "BEGIN", "case",
      "cASe", "recordrecord", "Record", "implementatioN", "beginend'end", "ende"};
  for (const size_t length : lengths) {
    for (const std::string& filler : fillers) {
      std::string blank;
      while (blank.size() < length) blank += filler;
      blank.resize(length);
      for (const std::string& form : forms) {
        for (size_t at = 0; at < std::max<size_t>(length, 1); ++at) {
          std::string text = blank;
          text.replace(at, std::min(form.size(), length - at), form);
          // A form cut by the line's end goes on after it.
          const std::string cut = text.size() > length ? text.substr(length) : "";
          text.resize(length);
          if (at + 17 + 3 <= length) text.replace(at + 17, 3, "END");
          ExpectScanOf<kBlockWords>(text, cut + "beginendcaserecord'implementation");
          if (HasFatalFailure()) return;
        }
      }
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
