#include "text/decode_line.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

namespace listovane {
namespace {

std::string Decoded(const std::string& raw, bool expand_tabs, size_t keep = 120, bool utf8 = false,
                    bool file_start = false) {
  // The old content must be replaced whole, also when the decoded line is shorter or empty.
  SourceLine line = "stale";
  DecodeLine(raw, LineDecoding{.expand_tabs = expand_tabs, .utf8 = utf8}, file_start, line, keep);
  return line.str();
}

// Tabs are expanded here as well, so a case can show that columns are counted after conversion.
std::string FromUtf8(const std::string& raw, bool file_start = false) {
  return Decoded(raw, true, 120, true, file_start);
}

TEST(DecodeLine, TabsGoToTheNextMultipleOfEightBeforeTheCut) {
  struct Case {
    std::string raw;
    std::string decoded;
  };
  const std::string b8(8, ' ');
  const Case cases[] = {
      {"\tx", b8 + "x"},                       // column 0
      {"1234567\tx", "1234567 x"},             // column 7: one blank
      {"12345678\tx", "12345678" + b8 + "x"},  // column 8
      {"ab\t\tc", "ab      " + b8 + "c"},      // after text, then at a stop
      {"\t", b8},                              // a tab alone
      {std::string(115, 'a') + "\tzz", std::string(115, 'a') + "     "},  // grows past 120
      {std::string(130, 'a') + "\t", std::string(120, 'a')},              // tab past the cut
  };
  for (const Case& test_case : cases) {
    EXPECT_EQ(Decoded(test_case.raw, true), test_case.decoded) << test_case.raw;
  }
  EXPECT_EQ(Decoded("\tx", true, 4), "    ");
}

TEST(DecodeLine, WithoutExpansionEveryByteIsACharacter) {
  // The length is given because the text begins with a zero byte, which would otherwise end it.
  const std::string bytes("\0\x9b\xff\t", 4);
  EXPECT_EQ(Decoded(bytes, false), bytes);
  EXPECT_EQ(Decoded(std::string(130, 'x'), false), std::string(120, 'x'));
  EXPECT_EQ(Decoded("abcdef", false, 3), "abc");
}

TEST(DecodeLine, Utf8BecomesCodePage437BeforeTabsAndTheCut) {
  const std::string box = "\xE2\x94\x80";              // ─, C4 in code page 437
  EXPECT_EQ(FromUtf8("\xC3\xA9\tx"), "\x82       x");  // é takes one column
  EXPECT_EQ(FromUtf8("\xE2\x82\xAC"), "?");
  // FF opens no sequence and C3 lacks its second byte, so each gives one "?" and "b" survives. The
  // literal is split because "b" would otherwise be read as a further hex digit.
  EXPECT_EQ(FromUtf8("a\xFF\xC3"
                     "b"),
            "a??b");
  std::string wide;
  for (int i = 0; i < 130; ++i) wide += box;
  EXPECT_EQ(FromUtf8(wide), std::string(120, '\xC4'));  // 120 characters, not 120 bytes
  // 240 bytes make exactly 120 characters, so nothing may be cut.
  std::string line_of_120;
  for (int i = 0; i < 120; ++i) line_of_120 += "\xC3\xBC";  // ü
  EXPECT_EQ(FromUtf8(line_of_120), std::string(120, '\x81'));
}

// The UTF-8 form of a character from U+0080 to U+FFFF.
std::string Utf8Of(char32_t character) {
  if (character < 0x800)
    return {static_cast<char>(0xC0 | (character >> 6)),
            static_cast<char>(0x80 | (character & 0x3F))};
  return {static_cast<char>(0xE0 | (character >> 12)),
          static_cast<char>(0x80 | ((character >> 6) & 0x3F)),
          static_cast<char>(0x80 | (character & 0x3F))};
}

TEST(DecodeLine, UnaccentedLettersReplaceTheConvertedBytes80To9FOnly) {
  // Every character whose code page 437 byte is 80 to 9F, in byte order, and after them
  // á (A0) and ñ (A4), which keep their bytes.
  std::string raw;
  for (int byte = 0x80; byte < 0xA0; ++byte) {
    raw += Utf8Of(Cp437Character(static_cast<unsigned char>(byte)));
  }
  raw += "\xC3\xA1\xC3\xB1 ok";
  const std::string letters = "CueaaaaceeeiiiAAE??ooouuyOUc?Y?f\xA0\xA4 ok";
  SourceLine line;
  DecodeLine(raw, LineDecoding{.expand_tabs = true, .utf8 = true, .unaccented = true}, false, line);
  EXPECT_EQ(line.str(), letters);
  // Without the flag the bytes stay; a source read byte for byte keeps its own bytes.
  std::string cp437;
  for (int byte = 0x80; byte < 0xA0; ++byte) cp437 += static_cast<char>(byte);
  DecodeLine(raw, LineDecoding{.expand_tabs = true, .utf8 = true}, false, line);
  EXPECT_EQ(line.str(), cp437 + "\xA0\xA4 ok");
  DecodeLine(cp437, LineDecoding{.expand_tabs = true, .unaccented = true}, false, line);
  EXPECT_EQ(line.str(), cp437);
}

TEST(DecodeLine, OnlyTheFilesOpeningByteOrderMarkIsDropped) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(FromUtf8(mark + "PROGRAM", /*file_start=*/true), "PROGRAM");
  EXPECT_EQ(FromUtf8(mark + "PROGRAM", /*file_start=*/false), "?PROGRAM");
  // The mark is the second character here, so being on the first line does not drop it; it has no
  // form and becomes "?".
  EXPECT_EQ(FromUtf8("x" + mark, /*file_start=*/true), "x?");
  // Byte for byte, the mark is three characters like any others.
  EXPECT_EQ(Decoded(mark + "P", true, 120, false, true), mark + "P");
}

}  // namespace
}  // namespace listovane
