// The HTML back end: a golden page for a small listing stream, and the rules a
// golden page would hide (escaping, forms of other lengths, blank runs).
#include "preview/html_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "preview/file_io.h"
#include "preview/interpreter.h"

namespace listovane::preview {
namespace {

const std::string kTestData = PREVIEW_TESTDATA;

// sample.lpt: the profile 1 set-up, a title, comments in elite and condensed, a
// routine name, a local and two globals, annotations at the tab stop, a form feed
// and a line on the second sheet.
TEST(RenderHtml, GoldenSheetsOfASmallListing) {
  const std::string stream = ReadWholeFile(kTestData + "/sample.lpt");
  const Document document = Interpret(stream, CommandSet::kEpsonFx, {});
  const std::string html =
      RenderHtml(LayOutSheets(document, kDefaultTopOfForm), "sample.lpt", Look::kType);
  // PREVIEW_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change.
  if (std::getenv("PREVIEW_UPDATE_GOLDEN") != nullptr) {
    WriteWholeFile(kTestData + "/sample.html", html);
  }
  EXPECT_EQ(html, ReadWholeFile(kTestData + "/sample.html"));
}

// The HTML of one run on one form `lines` long whose top of form is the sheet's edge.
std::string OnePage(Run run, int lines = kDefaultFormLines, Look look = Look::kType) {
  Document document;
  document.pages.push_back(Page{lines, {std::move(run)}});
  return RenderHtml(LayOutSheets(document, 0), "x", look);
}

TEST(RenderHtml, TextIsEscaped) {
  const std::string html = OnePage(preview::Run{0, 0, 12, Pitch::kPica, {}, U"a<b & c>d"});
  EXPECT_NE(html.find(">a&lt;b &amp; c&gt;d</span>"), std::string::npos);
  EXPECT_NE(RenderHtml({Sheet{}}, "x&y", Look::kType).find("<title>x&amp;y</title>"),
            std::string::npos);
}

TEST(RenderHtml, FormsOfAnotherLengthGetTheirOwnSheetSize) {
  const std::string html = OnePage(preview::Run{0, 0, 12, Pitch::kPica, {}, U"a"}, 12);
  EXPECT_NE(html.find("@page f12 { size: 8.5in 144pt; }"), std::string::npos);
  EXPECT_NE(html.find(".sheet.f12 { height: 144pt; page: f12; }"), std::string::npos);
  EXPECT_NE(html.find("<div class=\"sheet f12\" id=\"page-1\">"), std::string::npos);
}

TEST(RenderHtml, BlankRunsShowOnlyTheirUnderline) {
  Style underline;
  underline.underline = true;
  const std::string plain = OnePage(preview::Run{0, 0, 12, Pitch::kPica, {}, U"   "});
  EXPECT_EQ(plain.find("<span"), std::string::npos);
  // Three underlined spaces at carriage column 0: 18pt from the sheet's edge, 21.6pt long.
  const std::string underlined = OnePage(preview::Run{0, 0, 12, Pitch::kPica, underline, U"   "});
  EXPECT_EQ(underlined.find("<span"), std::string::npos);
  EXPECT_NE(underlined.find("<div class=\"u\" style=\"left:18pt;top:10.4pt;width:21.6pt\">"),
            std::string::npos);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(RenderHtml, DotLookDefinesEachGlyphOnceAndStrikesItPerPass) {
  const std::string stream = ReadWholeFile(kTestData + "/sample.lpt");
  const Document document = Interpret(stream, CommandSet::kEpsonFx, {});
  const std::string html =
      RenderHtml(LayOutSheets(document, kDefaultTopOfForm), "sample.lpt", Look::kDots);
  // "a" in pica is defined once and used for each of its cells; the title's double
  // width, the local's italic and the underline have glyphs of their own.
  EXPECT_EQ(Count(html, "<g id=\"g12-61\">"), 1u);
  EXPECT_GE(Count(html, "href=\"#g12-61\""), 3u);
  EXPECT_EQ(Count(html, "<g id=\"g24w-44\">"), 1u);  // D of " Demo;"
  EXPECT_EQ(Count(html, "<g id=\"g12i-69\">"), 1u);  // the local i
  EXPECT_EQ(Count(html, "<g id=\"u12\">"), 1u);
  // The emphasized routine name: two passes in black, the second half a dot (0.6pt)
  // right; the double-strike globals: two passes, the second 1/216 in lower.
  EXPECT_NE(html.find("<g class=\"em\" transform=\"translate(104.4 84)\"><use href=\"#g12-41\" "
                      "x=\"0\"/><use href=\"#u12\" x=\"0\"/>"),
            std::string::npos);
  EXPECT_NE(html.find("<g class=\"em\" transform=\"translate(105 84)\"><use href=\"#g12-41\""),
            std::string::npos);
  EXPECT_NE(html.find("<g transform=\"translate(68.4 120)\"><use href=\"#g12-54\""),
            std::string::npos);
  EXPECT_NE(html.find("<g transform=\"translate(68.4 120.3333)\"><use href=\"#g12-54\""),
            std::string::npos);
  // The text stays for selecting and finding, invisible, without the type look's
  // second strike or rule.
  EXPECT_NE(html.find("<span class=\"p t\" style=\"left:104.4pt;top:84pt\">Add</span>"),
            std::string::npos);
  EXPECT_EQ(html.find("<div class=\"u\""), std::string::npos);
  EXPECT_EQ(Count(html, "<svg class=\"dots\""), 2u);
}

}  // namespace
}  // namespace listovane::preview
