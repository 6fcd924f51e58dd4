#include "printer/heading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/memory_file_system.h"
#include "printer/title_line.h"

namespace listovane {
namespace {

// Codes that show where they land.
PrinterCodes MarkedCodes() {
  PrinterCodes codes;
  codes[Code::kGlobalVarOn] = "<G>";
  codes[Code::kGlobalVarOff] = "</G>";
  codes[Code::kDeclMarkOn] = "<D>";
  codes[Code::kDeclMarkOff] = "</D>";
  codes[Code::kWideOn] = "<W>";
  codes[Code::kTitleOn] = "<T>";
  codes[Code::kTitleOff] = "</T>";
  return codes;
}

std::string Heading(std::string_view name, std::optional<DateTime> file_time, DateTime now,
                    const PrinterCodes& codes = MarkedCodes()) {
  StringSink out;
  PrintHeading(name, NameForm{}, file_time, now, codes, out);
  return out.bytes();
}

TEST(PrintHeading, WritesPrintAndFileDatesWithTheNameInGlobalVarCodes) {
  PrinterCodes codes;
  codes[Code::kGlobalVarOn] = "\x1B\x47";
  codes[Code::kGlobalVarOff] = "\x1B\x48";
  EXPECT_BYTES(Heading("TEST.PAS", DateTime{1988, 12, 24, 17, 30}, {1989, 3, 7, 9, 5}, codes),
               "Today is: 3/7/1989. Printed at: 9:05\r\n"
               "This is file named: \x1BGTEST.PAS\x1BH. Dated: 12/24/1988. Time: 17:30\r\n");
}

TEST(PrintHeading, OnlyTheMinutesAreFilledUp) {
  struct Case {
    DateTime now;
    const char* first_line;
  };
  const Case cases[] = {
      {{1989, 3, 7, 10, 7}, "Today is: 3/7/1989. Printed at: 10:07\r\n"},
      {{1989, 3, 7, 0, 0}, "Today is: 3/7/1989. Printed at: 0:00\r\n"},
      {{1989, 3, 7, 9, 5}, "Today is: 3/7/1989. Printed at: 9:05\r\n"},
      {{1990, 1, 1, 23, 59}, "Today is: 1/1/1990. Printed at: 23:59\r\n"},
      {{2024, 11, 30, 12, 10}, "Today is: 11/30/2024. Printed at: 12:10\r\n"},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.first_line);
    const std::string heading = Heading("A.PAS", DateTime{1990, 1, 1, 8, 1}, test_case.now);
    EXPECT_EQ(heading.substr(0, heading.find('\n') + 1), test_case.first_line);
    EXPECT_EQ(heading.substr(heading.find('\n') + 1),
              "This is file named: <G>A.PAS</G>. Dated: 1/1/1990. Time: 8:01\r\n");
  }
}

TEST(PrintHeading, UnreadableFileTimeShowsTheZeroTimeStamp) {
  EXPECT_BYTES(Heading("LONGNAME.PAS", std::nullopt, {1989, 3, 7, 9, 5}),
               "Today is: 3/7/1989. Printed at: 9:05\r\n"
               "This is file named: <G>LONGNAME.PAS</G>. Dated: 0/0/1980. Time: 0:00\r\n");
}

TEST(PrintHeading, EmptyCodesLeaveTheNameBare) {
  EXPECT_BYTES(Heading("X.PAS", DateTime{2001, 2, 3, 4, 5}, {2001, 2, 3, 4, 5}, PrinterCodes{}),
               "Today is: 2/3/2001. Printed at: 4:05\r\n"
               "This is file named: X.PAS. Dated: 2/3/2001. Time: 4:05\r\n");
}

TEST(PrintHeading, ShowsTheWholeNameAndAUtf8NameInCodePage437) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::string long_name = std::string(250, 'n') + ".pas";
  const Case cases[] = {
      {long_name, long_name},
      {"src/calc.v2.pas", "src/calc.v2.pas"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e.pas",
       "Gr\x81\xE1"
       "e.pas"},                                       // Grüße
      {"\xE2\x94\x80\xE2\x82\xAC.pas", "\xC4?.pas"},   // ─€: no form for €
      {"caf\x82.pas", "caf\x82.pas"},                  // not UTF-8: as it is
      {"caf\xC3\xA9\xFF.pas", "caf\xC3\xA9\xFF.pas"},  // ill-formed: as it is
  };
  for (const Case& test_case : cases) {
    const std::string heading = Heading(test_case.name, std::nullopt, {1989, 3, 7, 9, 5});
    EXPECT_NE(heading.find("This is file named: <G>" + test_case.shown + "</G>. Dated:"),
              std::string::npos)
        << testing::Readable(heading);
  }
}

// The name's own bytes decide, as the setting says, whether it is converted; only a
// converted name loses its accents for a printer that takes 80 to 9F as codes.
TEST(NameAsPrinted, FollowsTheEncodingSettingAndDropsAccentsOnlyWhenConverted) {
  const std::string utf8 =
      "R\xC3\xA9sum\xC3\xA9 \xC3\xA8 \xC3\xAE \xC3\xA6 \xC3\xB1.pas";  // Résumé è î æ ñ
  const std::string cp437 = "R\x82sum\x82 \x8A \x8C \x91 \xA4.pas";
  const std::string plain = "Resume e i ? \xA4.pas";  // ñ is A4, above the codes' range
  const std::string bytes = "caf\x82\xFF.pas";        // not UTF-8
  struct Case {
    std::string name;
    NameForm form;
    std::string shown;
  };
  const Case cases[] = {
      {utf8, {EncodingSetting::kDecide, false}, cp437},
      {utf8, {EncodingSetting::kDecide, true}, plain},
      {utf8, {EncodingSetting::kUtf8, true}, plain},
      {utf8, {EncodingSetting::kCp437, false}, utf8},
      {utf8, {EncodingSetting::kCp437, true}, utf8},  // not converted: its bytes stay
      {bytes, {EncodingSetting::kDecide, true}, bytes},
      {bytes, {EncodingSetting::kUtf8, false}, "caf??.pas"},
      {"CALC.PAS", {EncodingSetting::kUtf8, true}, "CALC.PAS"},
  };
  for (const Case& test_case : cases) {
    EXPECT_EQ(NameAsPrinted(test_case.name, test_case.form), test_case.shown)
        << testing::Readable(test_case.name) << " " << static_cast<int>(test_case.form.encoding)
        << " " << test_case.form.unaccented;
  }
}

struct TitleCase {
  const char* name;
  std::string keyword;
  std::string stripped;
  std::string current;
  std::string printed;
  std::string rest;  // current_line afterwards
};

TEST(TitleLine, ShortAndLongLayouts) {
  const std::string at44 = "PROGRAM Demo(" + std::string(30, 'a') + ";";      // ";" at 44
  const std::string at45 = "PROGRAM Demo(" + std::string(31, 'a') + "; {x}";  // ";" at 45
  const TitleCase cases[] = {
      {"whole line", "PROGRAM", "PROGRAM Demo(input, output);", "PROGRAM Demo(input, output);",
       "PROGRAM\r\n<W><T> Demo(input, output);</T>\r\n", ""},
      {"comment after the title", "PROGRAM", "PROGRAM Demo; ", "PROGRAM Demo; { main }",
       "PROGRAM\r\n<W><T> Demo;</T>\r\n", " { main }"},
      {"unit, indented", "UNIT", "  UNIT Tools;", "  UNIT Tools;", "UNIT\r\n<W><T> Tools;</T>\r\n",
       ""},
      {"no semicolon", "PROGRAM", "PROGRAM Demo(input,", "PROGRAM Demo(input,",
       "PROGRAM\r\n<W><T></T>\r\n", "PROGRAM Demo(input,"},
      {"semicolon before the keyword", "PROGRAM", "X; PROGRAM Y;", "X; PROGRAM Y;",
       "PROGRAM\r\n<W><T></T>\r\n", " PROGRAM Y;"},
      // The position found in stripped_line is used in current_line as it stands.
      {"comment before the keyword", "PROGRAM", " PROGRAM A;", "{x} PROGRAM A;",
       "PROGRAM\r\n<W><T>RAM A;</T>\r\n", ""},
      {"keyword inside a word", "UNIT", "COMMUNITY;", "COMMUNITY;", "UNIT\r\n<W><T>Y;</T>\r\n", ""},
      {"first semicolon at 44", "PROGRAM", at44, at44,
       "PROGRAM\r\n<W><T>" + at44.substr(7) + "</T>\r\n", ""},
      {"first semicolon at 45", "PROGRAM", at45, at45, "<D>" + at45.substr(0, 45) + "</D>\r\n",
       " {x}"},
  };
  for (const TitleCase& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    StringSink out;
    PrintedLine current = test_case.current;
    TitleLine title(test_case.keyword, true);
    title.Print(test_case.stripped, current, MarkedCodes(), out);
    EXPECT_BYTES(out.bytes(), test_case.printed);
    EXPECT_EQ(current.view(), test_case.rest);
    EXPECT_TRUE(title.done());
    // Once printed, the title is never looked for again.
    PrintedLine again = test_case.current;
    title.Print(test_case.stripped, again, MarkedCodes(), out);
    EXPECT_BYTES(out.bytes(), test_case.printed);
    EXPECT_EQ(again.view(), test_case.current);
    // With nothing printed the title is not looked for.
    TitleLine unprinted(test_case.keyword, false);
    PrintedLine whole = test_case.current;
    StringSink nothing;
    unprinted.Print(test_case.stripped, whole, MarkedCodes(), nothing);
    EXPECT_EQ(nothing.bytes(), "");
    EXPECT_EQ(whole.view(), test_case.current);
  }
}

TEST(TitleLine, NothingWithoutTheKeywordInStrippedLine) {
  const struct {
    const char* stripped;
    const char* current;
  } cases[] = {
      {"program Demo;", "program Demo;"},  // lower case is not the keyword
      {" ", "{ PROGRAM Demo; }"},          // in a comment only
      {"", ""},
  };
  for (const auto& test_case : cases) {
    SCOPED_TRACE(test_case.current);
    StringSink out;
    PrintedLine current = test_case.current;
    TitleLine title("PROGRAM", true);
    title.Print(test_case.stripped, current, MarkedCodes(), out);
    EXPECT_EQ(out.bytes(), "");
    EXPECT_EQ(current.view(), test_case.current);
    EXPECT_FALSE(title.done());
  }
}

// What the title stage writes for `line` (the same as comment-free and as printed), by
// the plain search: the title in wide print up to a first ";" at 44, else the part up to
// the ";" between the declaration marks; nothing without the keyword.
std::string TitleBySearch(const std::string& keyword, const std::string& line) {
  const int keyword_at = Pos(keyword, line);
  if (keyword_at == 0) return "";
  const int semicolon = Pos(";", line);
  const int from = keyword_at + static_cast<int>(keyword.size());
  if (semicolon <= 44) {
    return keyword + "\r\n<W><T>" + std::string(Copy(line, from, semicolon - from + 1)) +
           "</T>\r\n";
  }
  return "<D>" + std::string(Copy(line, 1, semicolon)) + "</D>\r\n";
}

// The quick test that passes over a line without the keyword against the search: at
// every place in lines of the lengths where its steps of 16 end, with the keyword's first
// or last byte alone, the keyword cut by the line's end, and the keyword in the stale
// bytes past the end of a line that was longer before.
TEST(TitleLine, TitleFoundWhereverTheSearchFindsTheKeyword) {
  int found = 0;
  const std::vector<std::string> keywords = {"PROGRAM", "UNIT", "P", std::string(17, 'K') + "Q"};
  for (const std::string& keyword : keywords) {
    const size_t keyword_length = keyword.size();
    for (const size_t length : {0u,  1u,  3u,  4u,  7u,  8u,  15u, 16u, 17u,  18u, 22u,
                                23u, 24u, 31u, 32u, 33u, 47u, 48u, 49u, 119u, 120u}) {
      std::string filler(length, ' ');
      for (size_t i = 0; i < length; ++i) filler[i] = "ab\t\xD0 ;\xFFprogram"[i % 14];
      for (size_t at = 0; at <= length; ++at) {
        std::vector<std::string> lines;
        std::string whole = filler;
        whole.replace(at, std::min(keyword_length, length - at), keyword.substr(0, length - at));
        lines.push_back(whole);  // the keyword whole, or cut by the line's end
        if (at < length) {       // the first byte alone, and the last alone
          std::string head = filler;
          head[at] = keyword[0];
          lines.push_back(head);
        }
        if (at + keyword_length - 1 < length) {
          std::string tail = filler;
          tail[at + keyword_length - 1] = keyword[keyword_length - 1];
          lines.push_back(tail);
        }
        for (const std::string& text : lines) {
          // Stale bytes past the end hold the keyword at every place.
          std::string repeated;
          while (repeated.size() < 120) repeated += keyword;
          SourceLine stripped = repeated;
          stripped = text;
          PrintedLine current = text;
          TitleLine title(keyword, true);
          StringSink out;
          title.Print(stripped, current, MarkedCodes(), out);
          const std::string expected = TitleBySearch(keyword, text);
          const bool done = title.done();
          ASSERT_EQ(done, !expected.empty()) << testing::Readable(text) << " / " << keyword;
          ASSERT_EQ(out.bytes(), expected) << testing::Readable(text);
          found += done ? 1 : 0;
        }
      }
    }
  }
  EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace listovane
