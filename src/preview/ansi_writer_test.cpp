// The terminal back end: attributes for the styles, the annotation column, double
// width in full-width forms and the line between sheets.
#include "preview/ansi_writer.h"

#include <gtest/gtest.h>

namespace listovane::preview {
namespace {

Run MakeRun(int line, int column, std::u32string text, Pitch pitch = Pitch::kPica,
            Style style = {}) {
  const int cell = PitchCell(pitch) * (style.double_width ? 2 : 1);
  return Run{line, column, cell, pitch, style, std::move(text)};
}

Document Forms(std::vector<std::vector<Run>> pages) {
  Document document;
  for (auto& runs : pages) document.pages.push_back(Page{kDefaultFormLines, std::move(runs)});
  return document;
}

// The forms on sheets whose top edge is the top of form, unless `top_of_form` says
// otherwise.
std::string Render(std::vector<std::vector<Run>> pages, int top_of_form = 0,
                   const AnsiSettings& settings = {}) {
  const Document document = Forms(std::move(pages));
  return RenderAnsi(LayOutSheets(document, top_of_form), settings);
}

TEST(RenderAnsi, LinesInPicaColumns) {
  EXPECT_EQ(Render({{MakeRun(0, 24, U"ab"), MakeRun(2, 0, U"c")}}), "  ab\n\nc\n");
}

TEST(RenderAnsi, StylesAsAttributes) {
  Style decl;
  decl.emphasized = decl.underline = true;
  Style local;
  local.italic = true;
  Style global;
  global.double_strike = true;
  EXPECT_EQ(
      Render({{MakeRun(0, 0, U"Add", Pitch::kPica, decl), MakeRun(0, 36, U"i", Pitch::kPica, local),
               MakeRun(0, 48, U"G", Pitch::kPica, global),
               MakeRun(0, 60, U"(*c*)", Pitch::kCondensed)}}),
      "\x1B[0;1;4mAdd\x1B[0;3mi\x1B[0;36mG\x1B[0;2m(*c*)\x1B[0m\n");
}

TEST(RenderAnsi, AnnotationKeepsItsColumn) {
  // The tab stop at 864 is pica column 72, however the text before it was pitched.
  EXPECT_EQ(Render({{MakeRun(0, 24, U"begin"), MakeRun(0, 864, U"{b}")}}),
            "  begin" + std::string(65, ' ') + "{b}\n");
  EXPECT_EQ(Render({{MakeRun(0, 24, U"x"), MakeRun(0, 36, U"{ elite }", Pitch::kElite),
                     MakeRun(0, 864, U"{b}")}}),
            "  x{ elite }" + std::string(60, ' ') + "{b}\n");
}

TEST(RenderAnsi, TextThatRunsLongPushesTheNextRunRight) {
  const std::u32string eighty(80, U'e');
  EXPECT_EQ(Render({{MakeRun(0, 0, eighty, Pitch::kElite), MakeRun(0, 864, U"{b}")}}),
            std::string(80, 'e') + "{b}\n");
}

TEST(RenderAnsi, DoubleWidthInFullWidthForms) {
  Style wide;
  wide.double_width = true;
  EXPECT_EQ(Render({{MakeRun(0, 0, U"A b", Pitch::kPica, wide), MakeRun(0, 72, U";")}}),
            "Ａ\u3000ｂ;\n");
}

TEST(RenderAnsi, ALineBetweenSheets) {
  const std::string rule = "\x1B[2m---- page 2 " + std::string(68, '-') + "\x1B[0m\n";
  EXPECT_EQ(Render({{MakeRun(0, 0, U"a")}, {MakeRun(1, 0, U"b")}}), "a\n" + rule + "\nb\n");
}

TEST(RenderAnsi, TheSheetsEdgeAboveTheTopOfForm) {
  // Two lines above each form's first line; the last two lines of a form (a skip
  // cancelled) lie beyond the perforation, at the top of the next sheet.
  const std::string rule = "\x1B[2m---- page 2 " + std::string(68, '-') + "\x1B[0m\n";
  EXPECT_EQ(Render({{MakeRun(0, 0, U"a"), MakeRun(64, 0, U"y")}, {MakeRun(0, 0, U"b")}},
                   kDefaultTopOfForm),
            "\n\na\n" + rule + "y\n\nb\n");
  // A quarter inch: the nearest line is 1.5 lines down, taken as the second.
  EXPECT_EQ(Render({{MakeRun(0, 0, U"a")}}, 30), "\n\na\n");
}

TEST(RenderAnsi, ControlCharactersAsTheReplacement) {
  // U+0085 (NEL) and U+009B (CSI) come from UTF-8 or Latin-1 text; a terminal would
  // act on them as on ESC or a line feed.
  EXPECT_EQ(Render({{MakeRun(0, 0, U"a\u0085b\u009B2Jc\u0080\u009F\u001B\u007F\u00A0d")}}),
            "a\uFFFDb\uFFFD2Jc\uFFFD\uFFFD\uFFFD\uFFFD\u00A0d\n");
}

TEST(RenderAnsi, WithoutEscapesOrColour) {
  Style global;
  global.double_strike = true;
  Style decl;
  decl.emphasized = decl.underline = true;
  const std::vector<std::vector<preview::Run>> pages = {
      {MakeRun(0, 0, U"Add", Pitch::kPica, decl), MakeRun(0, 48, U"G", Pitch::kPica, global),
       MakeRun(0, 60, U"  ", Pitch::kPica, decl)},
      {MakeRun(0, 0, U"b")}};
  const std::string rule = "---- page 2 " + std::string(68, '-');
  // Plain text: no attributes, and the underlined spaces at the end go as any other.
  EXPECT_EQ(Render(pages, 0, AnsiSettings{false, false}), "Add G\n" + rule + "\nb\n");
  EXPECT_EQ(Render(pages, 0, AnsiSettings{false, true}), "Add G\n" + rule + "\nb\n");
  // No colour: double-strike is unmarked, bold and underline stay.
  EXPECT_EQ(Render(pages, 0, AnsiSettings{true, false}),
            "\x1B[0;1;4mAdd\x1B[0m G\x1B[0;1;4m  \x1B[0m\n\x1B[2m" + rule + "\x1B[0m\nb\n");
}

TEST(AnsiSettingsFor, TerminalOptionAndNoColor) {
  const struct {
    bool terminal;
    bool forced;
    const char* no_color;
    bool escapes;
    bool colour;
  } cases[] = {
      {true, false, nullptr, true, true}, {false, false, nullptr, false, true},
      {false, true, nullptr, true, true}, {true, false, "1", true, false},
      {true, false, "", true, true},      {false, true, "yes", true, false},
      {false, false, "1", false, false},
  };
  for (const auto& test_case : cases) {
    const AnsiSettings settings =
        AnsiSettingsFor(test_case.terminal, test_case.forced, test_case.no_color);
    EXPECT_EQ(settings.escapes, test_case.escapes)
        << test_case.terminal << test_case.forced << (test_case.no_color != nullptr);
    EXPECT_EQ(settings.colour, test_case.colour)
        << test_case.terminal << test_case.forced << (test_case.no_color != nullptr);
  }
}

}  // namespace
}  // namespace listovane::preview
