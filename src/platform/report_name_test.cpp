#include "platform/report_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/io_error.h"

namespace listovane {
namespace {

TEST(EscapedNameTest, ControlsBackslashesAndIllFormedBytesAreEscaped) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"/home/ann/src/CALC.PAS", "/home/ann/src/CALC.PAS"},
      {"", ""},
      // A title sequence for the terminal, and a forged second report line.
      {"/\x1b]0;PWNED\a", "/\\e]0;PWNED\\a"},
      {"a\nlistovane: cannot open x", "a\\nlistovane: cannot open x"},
      {std::string("\b\t\v\f\r\x01\x1f\x7f", 8), "\\b\\t\\v\\f\\r\\x01\\x1F\\x7F"},
      {"C:\\SRC\\CALC.PAS", "C:\\\\SRC\\\\CALC.PAS"},
      // C1 controls as characters (CSI, U+009B), and as bare bytes, which are no UTF-8.
      {"a\xc2\x9b"
       "31m",
       "a\\xC2\\x9B31m"},
      {"\xc2\x80|\xc2\x9f", "\\xC2\\x80|\\xC2\\x9F"},
      {"\x9b"
       "31m",
       "\\x9B31m"},
      // Characters above U+009F pass, ill-formed sequences go byte by byte.
      {"Stra\xc3\x9f"
       "e/\xe2\x94\x80\xf0\x9f\x98\x80",
       "Stra\xc3\x9f"
       "e/\xe2\x94\x80\xf0\x9f\x98\x80"},
      {"\xc2\xa0", "\xc2\xa0"},
      {"\xc3(\xe2\x82\xff\xc0\xaf\xed\xa0\x80", "\\xC3(\\xE2\\x82\\xFF\\xC0\\xAF\\xED\\xA0\\x80"},
      {"end\xe2\x82", "end\\xE2\\x82"},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(EscapedName(test_case.name), test_case.shown) << test_case.name;
}

TEST(EscapedNameTest, AnIoErrorShowsItsPathAndReasonEscapedAndKeepsThemAsTheyAre) {
  const IoError error("cannot open", "/tmp/a\nb", "it is also the copy of x\ry");
  EXPECT_EQ(std::string(error.what()), "cannot open /tmp/a\\nb: it is also the copy of x\\ry");
  EXPECT_EQ(error.path(), "/tmp/a\nb");
  EXPECT_EQ(error.reason(), "it is also the copy of x\ry");
}

}  // namespace
}  // namespace listovane
