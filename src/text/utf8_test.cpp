#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_view.h"
#include "text/cp437.h"

namespace listovane {
namespace {

using testing::Readable;

TEST(Utf8, DecodesWellFormedSequencesOnly) {
  struct Case {
    std::string bytes;
    size_t length;
    char32_t c;
  };
  const Case cases[] = {
      {"A", 1, U'A'},
      {"\xC3\xA9", 2, 0xE9},              // é
      {"\xE2\x94\x80", 3, 0x2500},        // ─
      {"\xF0\x9F\x98\x80", 4, 0x1F600},   // an emoji
      {"\xEF\xBB\xBF", 3, 0xFEFF},        // byte-order mark
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},  // the last character
      {"\xC0\x80", 0, 0},                 // overlong NUL
      {"\xC1\xBF", 0, 0},                 // overlong
      {"\xE0\x9F\xBF", 0, 0},             // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", 0, 0},         // overlong four-byte form
      {"\xED\xA0\x80", 0, 0},             // a surrogate
      {"\xF4\x90\x80\x80", 0, 0},         // above U+10FFFF
      {"\xF5\x80\x80\x80", 0, 0},
      {"\x80", 0, 0},  // a lone continuation byte
      {"\xC3", 0, 0},  // cut short
      {"\xE2\x94", 0, 0},
      {"\xE2\x94"
       "A",
       0, 0},  // broken by ASCII
      {"\xFF", 0, 0},
  };
  for (const Case& test_case : cases) {
    char32_t decoded = 0;
    EXPECT_EQ(DecodeUtf8(test_case.bytes, decoded), test_case.length) << test_case.bytes;
    if (test_case.length != 0) {
      EXPECT_EQ(decoded, test_case.c) << test_case.bytes;
    }
  }
}

TEST(Utf8, ConvertsToCodePage437OrQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", "\xC9\xCD\xBB"},  // ╔═╗
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\x81\xE1"
       "e"},                                             // Grüße: ß is E1
      {"\xC2\xA0\xC2\xB2\xE2\x82\xA7", "\xFF\xFD\x9E"},  // nbsp, ², ₧
      {"\xE2\x82\xAC", "?"},                             // € has no form
      {"e\xCC\x81", "e?"},                               // decomposed é
      {"\xE2\x94"
       "A\x80",
       "??A?"},  // each ill-formed byte
      {std::string("\0\x1F\x7F", 3), std::string("\0\x1F\x7F", 3)},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(Utf8ToCp437(test_case.utf8), test_case.cp437) << test_case.utf8;
}

TEST(Utf8, CensusCountsWhatPrintsAsQuestionMarks) {
  Utf8Census census;
  CountUtf8(
      "\xEF\xBB\xBF"
      "caf\xC3\xA9 \xE2\x82\xAC",
      /*file_start=*/true, census);
  EXPECT_TRUE(census.above_ascii);
  EXPECT_EQ(census.no_form, 1);  // the euro; the opening byte-order mark is dropped
  EXPECT_EQ(census.ill_formed, 0);
  CountUtf8("\xEF\xBB\xBF\xFF", /*file_start=*/false, census);  // a mark inside the file
  EXPECT_EQ(census.no_form, 2);
  EXPECT_EQ(census.ill_formed, 1);

  Utf8Census ascii;
  CountUtf8("program p;", true, ascii);
  EXPECT_FALSE(ascii.above_ascii);
}

// The census of `text` counted whole from its first byte, and counted in the pieces that
// `cuts` (offsets, ascending) make of it.
void ExpectSameCensusInPieces(const std::string& text, const std::vector<size_t>& cuts) {
  Utf8Census whole;
  CountUtf8(text, /*file_start=*/true, whole);
  Utf8Counter counter;
  size_t from = 0;
  for (const size_t cut : cuts) {
    counter.Add(std::string_view(text).substr(from, cut - from));
    from = cut;
  }
  counter.Add(std::string_view(text).substr(from));
  const Utf8Census pieces = counter.Finish();
  EXPECT_EQ(pieces.above_ascii, whole.above_ascii) << Readable(text);
  EXPECT_EQ(pieces.ill_formed, whole.ill_formed) << Readable(text);
  EXPECT_EQ(pieces.no_form, whole.no_form) << Readable(text);
}

TEST(Utf8, TextInPiecesCountsAsTheWholeText) {
  // Every text of up to 4 of these bytes, cut in every way: leads of each length and
  // those with narrower second bytes, continuation bytes at the range limits, the
  // byte-order mark's bytes, an ASCII letter and a line end.
  const std::string bytes = "A\n\x80\x8F\x90\x9F\xA0\xA9\xBB\xBF\xC3\xE0\xE2\xED\xEF\xF0\xF4\xFF";
  std::vector<std::string> texts = {""};
  for (size_t length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      if (text.size() + 1 != length) continue;
      for (const char byte : bytes) longer.push_back(text + byte);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
  for (const std::string& text : texts) {
    const size_t gaps = text.empty() ? 0 : text.size() - 1;
    for (unsigned pick = 0; pick < (1u << gaps); ++pick) {
      std::vector<size_t> cuts;
      for (size_t g = 0; g < gaps; ++g) {
        if ((pick >> g & 1u) != 0) cuts.push_back(g + 1);
      }
      ExpectSameCensusInPieces(text, cuts);
    }
  }
  // Longer texts: a mark that opens them, characters with and without a code page 437
  // form, ill-formed bytes, cut into pieces of many sizes.
  const char* const parts[] = {"\xEF\xBB\xBF",     "abc",      "\xE2\x82\xAC", "\xC3\xA9",
                               "\xF0\x9F\x98\x80", "\xE2\x94", "\xFF",         "\r\n",
                               "\xE2\x94\x80"};
  uint32_t state = 7;
  for (int round = 0; round < 400; ++round) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
      state = state * 1664525u + 1013904223u;
      text += parts[(state >> 8) % std::size(parts)];
    }
    std::vector<size_t> cuts;
    for (size_t at = 0;;) {
      state = state * 1664525u + 1013904223u;
      at += 1 + (state >> 8) % (round % 7 + 1);
      if (at >= text.size()) break;
      cuts.push_back(at);
    }
    ExpectSameCensusInPieces(text, cuts);
  }
}

// The census passes over ASCII many bytes at a time: a character or an ill-formed byte at
// any offset of a long ASCII text, the text starting at any offset from a 16-byte
// boundary, is counted, and ASCII of any length holds none.
TEST(Utf8, CensusFindsEveryByteAboveAsciiInLongAsciiText) {
  struct Insert {
    const char* bytes;
    Utf8Census census;
  };
  const Insert inserts[] = {
      {"", {.above_ascii = false, .ill_formed = 0, .no_form = 0}},
      {"\xC3\xA9", {.above_ascii = true, .ill_formed = 0, .no_form = 0}},
      {"\xFF", {.above_ascii = false, .ill_formed = 1, .no_form = 0}},
      {"\xE2\x82\xAC", {.above_ascii = true, .ill_formed = 0, .no_form = 1}},
  };
  alignas(16) char storage[16 + 400];
  for (const Insert& insert : inserts) {
    const std::string_view bytes = insert.bytes;
    for (size_t length = 0; length <= 390; ++length) {
      for (size_t at = 0; at <= length; ++at) {
        const size_t shift = (length + at) % 16;
        std::string text(length, 'a');
        text.insert(at, bytes);
        text.copy(storage + shift, text.size());
        Utf8Census census;
        CountUtf8(std::string_view(storage + shift, text.size()), /*file_start=*/false, census);
        ASSERT_EQ(census.above_ascii, insert.census.above_ascii) << length << " " << at;
        ASSERT_EQ(census.ill_formed, insert.census.ill_formed) << length << " " << at;
        ASSERT_EQ(census.no_form, insert.census.no_form) << length << " " << at;
      }
    }
  }
}

TEST(Cp437, EveryUpperByteRoundTripsAndAsciiHasNoUpperByte) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t character = Cp437Character(static_cast<unsigned char>(byte));
    EXPECT_GT(character, 0x7Fu) << byte;
    EXPECT_EQ(Cp437Byte(character), byte) << byte;
  }
  // Spot checks against CP437.TXT.
  EXPECT_EQ(Cp437Character(0x80), 0x00C7u);
  EXPECT_EQ(Cp437Character(0x9B), 0x00A2u);
  EXPECT_EQ(Cp437Character(0xB3), 0x2502u);
  EXPECT_EQ(Cp437Character(0xE1), 0x00DFu);
  EXPECT_EQ(Cp437Character(0xE6), 0x00B5u);
  EXPECT_EQ(Cp437Character(0xF9), 0x2219u);
  EXPECT_EQ(Cp437Character(0xFF), 0x00A0u);
  EXPECT_EQ(Cp437Byte(0x03B2), 0);  // β: CP437.TXT maps E1 to ß only
  EXPECT_EQ(Cp437Byte(0x20AC), 0);
  EXPECT_EQ(Cp437Byte(U'A'), 0);
}

}  // namespace
}  // namespace listovane
