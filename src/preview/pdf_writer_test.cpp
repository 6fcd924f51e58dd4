// The PDF back end, read back with poppler's pdfinfo, pdftotext, pdffonts and
// pdftoppm: one page per sheet at its size, the printed text as the PDF's text, and
// the ink where the lines are printed, in both looks.
#include "preview/pdf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "preview/file_io.h"
#include "preview/interpreter.h"
#include "preview/preview_error.h"
#include "scratch_directory.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using listovane::ScratchDirectory;
using listovane::testing::RunShellCommand;

PdfSettings Titled(const std::string& title, Look look = Look::kType) {
  PdfSettings settings;
  settings.title = title;
  settings.look = look;
  return settings;
}

// A grey map (binary PGM, as pdftoppm writes it): its size and its pixels, row by row;
// empty when the file holds fewer pixels than its size says.
struct GreyMap {
  int width = 0;
  int height = 0;
  std::string pixels;

  explicit GreyMap(const std::string& pgm) {
    std::istringstream in(pgm);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (width < 0 || height < 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
      width = height = 0;
    }
  }
  uint8_t at(int column, int row) const {
    return static_cast<uint8_t>(pixels[static_cast<size_t>(row) * static_cast<size_t>(width) +
                                       static_cast<size_t>(column)]);
  }
};

// The rows of a grey map that hold ink: their numbers, top down.
std::vector<int> InkedRows(const std::string& pgm) {
  const GreyMap map(pgm);
  std::vector<int> rows;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (map.at(x, y) < 128) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

class PdfWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfSupported()) GTEST_SKIP() << "this build has no PDF support (no cairo)";
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "pdffonts"}) {
      if (!listovane::testing::ToolInstalled(tool)) {
        GTEST_SKIP() << tool << " (poppler-utils) is not installed";
      }
    }
  }
  static void TearDownTestSuite() { ReleasePdfResources(); }

  std::string Info(const std::string& pdf) {
    return RunShellCommand("pdfinfo " + pdf, scratch_.path()).out;
  }
  std::string Text(const std::string& pdf) {
    return RunShellCommand("pdftotext -layout " + pdf + " -", scratch_.path()).out;
  }
  // The first page at 96 dots per inch, in grey: a line of 1/6 in is 16 pixels.
  std::string FirstPageGrey(const std::string& pdf) {
    RunShellCommand("pdftoppm -r 96 -gray -f 1 -l 1 -singlefile " + pdf + " " + (scratch_ / "page"),
                    scratch_.path());
    return listovane::testing::Slurp(scratch_ / "page.pgm");
  }

  ScratchDirectory scratch_;
};

TEST_F(PdfWriter, PagesAndTextOfASmallListing) {
  const std::string stream = ReadWholeFile(std::string(PREVIEW_TESTDATA) + "/sample.lpt");
  const std::string pdf = scratch_ / "sample.pdf";
  const Document document = Interpret(stream, CommandSet::kEpsonFx, {});
  WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, Titled("sample.lpt"));

  const std::string info = Info(pdf);
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           sample.lpt\n"), std::string::npos) << info;

  // Each run's text comes out once (the second strike of "Total" is no text), and the
  // second sheet follows a form feed.
  const std::string text = Text(pdf);
  for (const char* line :
       {"PROGRAM\n", "  Demo;\n", "{ adds & compares }\n", "PROCEDURE Add(x: integer);\n",
        "VAR i: integer;\n", "  if Total<x then Total := x; (* max *)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
  }
  EXPECT_NE(text.find("{begin= 1}"), std::string::npos) << text;
  EXPECT_NE(text.find("\fIndex: Add"), std::string::npos) << text;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(PdfWriter, DotLookKeepsTheTextOnceOverItsDots) {
  const std::string stream = ReadWholeFile(std::string(PREVIEW_TESTDATA) + "/sample.lpt");
  const Document document = Interpret(stream, CommandSet::kEpsonFx, {});
  const std::string pdf = scratch_ / "dots.pdf";
  WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, Titled("sample.lpt", Look::kDots));

  const std::string info = Info(pdf);
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 792 pts"), std::string::npos) << info;
  // Every word once: neither the dots of the passes nor the second strike of the
  // globals carry text.
  const std::string text = Text(pdf);
  for (const char* line : {"  Demo;\n", "{ adds & compares }\n", "PROCEDURE Add(x: integer);\n",
                           "VAR i: integer;\n", "  if Total<x then Total := x; (* max *)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
  }
  EXPECT_EQ(Count(text, "Total"), 2u) << text;
  EXPECT_EQ(Count(text, "Add"), 2u) << text;  // the routine and its index entry
  // The ink is the dots': glyphs of a Type 3 font; the text's face draws nothing seen.
  EXPECT_NE(RunShellCommand("pdffonts " + pdf, scratch_.path()).out.find("Type 3"),
            std::string::npos);
  EXPECT_FALSE(InkedRows(FirstPageGrey(pdf)).empty());
}

// The first line printed (line 2 of the form, after the set-up strings) lies two
// lines below the top of form: 2/3 in from the sheet's edge, 1/3 in at a top of form
// of 0; its ink within that line, in either look.
TEST_F(PdfWriter, FirstLineOfTheSheetBelowTheTopOfForm) {
  const std::string stream = ReadWholeFile(std::string(PREVIEW_TESTDATA) + "/sample.lpt");
  const Document document = Interpret(stream, CommandSet::kEpsonFx, {});
  for (const Look look : {Look::kType, Look::kDots}) {
    for (const int top_of_form : {kDefaultTopOfForm, 0}) {
      const std::string pdf = scratch_ / "position.pdf";
      WritePdf(LayOutSheets(document, top_of_form), pdf, Titled("x", look));
      const std::vector<int> rows = InkedRows(FirstPageGrey(pdf));
      ASSERT_FALSE(rows.empty());
      const int line_top = 32 + top_of_form * 96 / kPositionsPerInch;
      EXPECT_GE(rows.front(), line_top) << top_of_form;
      EXPECT_LT(rows.front(), line_top + 16) << top_of_form;
    }
  }
}

TEST_F(PdfWriter, FormsOfAnotherLengthAndBlankSheets) {
  const std::string pdf = scratch_ / "forms.pdf";
  // A 2-inch form, a line on it, a blank form, and a line on the third form.
  const Document document = Interpret(
      "\x1B"
      "C\x00\x02"
      "one\r\x0C\x0C"
      "three\r\n"s,
      CommandSet::kEpsonFx, {});
  PdfSettings settings = Titled("forms");
  settings.pages_follow_forms = true;
  WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, settings);
  const std::string info = Info(pdf);
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 144 pts"), std::string::npos) << info;
  // On paper the short form keeps its size, at the top of a whole page.
  settings.pages_follow_forms = false;
  WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, settings);
  EXPECT_NE(Info(pdf).find("Page size:       612 x 792 pts (letter)"), std::string::npos);
  const std::string text = Text(pdf);
  EXPECT_NE(text.find("one"), std::string::npos) << text;
  EXPECT_NE(text.find("three"), std::string::npos) << text;
}

struct Word {
  double left, top, right, bottom;
  std::string text;
};

// The words of every page with their boxes in points, from pdftotext -bbox.
std::vector<Word> Words(const std::string& html) {
  std::vector<Word> words;
  for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    Word word{};
    const size_t end = html.find("</word>", at);
    const std::string tag = html.substr(at, end - at);
    const auto number = [&](const char* name) {
      return std::stod(tag.substr(tag.find(name) + std::string(name).size() + 2));
    };
    word.left = number("xMin");
    word.top = number("yMin");
    word.right = number("xMax");
    word.bottom = number("yMax");
    word.text = tag.substr(tag.find('>') + 1);
    words.push_back(word);
  }
  return words;
}

// A line that fills the print area to its right margin, a cell past it and a line at
// the foot of the sheet, on forms of 11 in (what a listing uses), 2 in and 22 in: on each paper the
// page has the paper's size, and every word stands whole inside it.
TEST_F(PdfWriter, SheetsOnLetterAndA4CutNothing) {
  const std::string full_line = "R" + std::string(78, '-') + "W";
  const auto form = [&](const std::string& length, int last_line) {
    // A double-width cell at a left margin of 79 columns stands past the right margin.
    std::string stream =
        "\x1B"
        "C" +
        length + full_line + "\r\n\x1Bl\x4F\x0EZ\x1Bl"s + '\0';
    for (int line = 1; line < last_line; ++line) stream += "\r\n";
    return stream + "LAST\r\n";
  };
  const struct {
    const char* name;
    std::string stream;
  } forms[] = {
      {"11 in", form("B", 63)}, {"2 in", form("\x00\x02"s, 9)}, {"22 in", form("\x00\x16"s, 129)}};
  const struct {
    Paper paper;
    const char* size;
    double width, height;
  } papers[] = {{Paper::kLetter, "612 x 792 pts (letter)", 612, 792},
                {Paper::kA4, "595.276 x 841.89 pts (A4)", 595.276, 841.89}};
  const std::string pdf = scratch_ / "paper.pdf";
  for (const auto& paper : papers) {
    for (const auto& form_case : forms) {
      SCOPED_TRACE(std::string(form_case.name) + " on " + paper.size);
      const Document document = Interpret(form_case.stream, CommandSet::kEpsonFx, {});
      const std::vector<Sheet> sheets = LayOutSheets(document, kDefaultTopOfForm);
      ASSERT_EQ(sheets.size(), 1u);
      PdfSettings settings = Titled("paper");
      settings.paper = paper.paper;
      WritePdf(sheets, pdf, settings);
      EXPECT_NE(Info(pdf).find("Page size:       " + std::string(paper.size)), std::string::npos)
          << Info(pdf);
      const std::vector<Word> words =
          Words(RunShellCommand("pdftotext -bbox " + pdf + " -", scratch_.path()).out);
      std::vector<std::string> texts;
      for (const Word& word : words) {
        texts.push_back(word.text);
        EXPECT_GE(word.left, 0) << word.text;
        EXPECT_GE(word.top, 0) << word.text;
        EXPECT_LE(word.right, paper.width) << word.text;
        EXPECT_LE(word.bottom, paper.height) << word.text;
      }
      EXPECT_EQ(texts, (std::vector<std::string>{full_line, "Z", "LAST"}));
    }
  }
}

// The mean ink (255 less the grey, over every pixel) of the box from (left, top) to
// (right, bottom) of a grey map.
double MeanInk(const std::string& pgm, int left, int top, int right, int bottom) {
  const GreyMap map(pgm);
  if (right > map.width || bottom > map.height) return 0;
  double ink = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ink += 255 - map.at(x, y);
  }
  return ink / ((right - left) * (bottom - top));
}

// Plain, emphasized and double-strike text (routine names and globals) must stand
// apart: at 100 dots per inch their mean ink differs pairwise by 15 % at least, in
// either look. The same text on lines 0, 2 and 4; each is measured with the blank
// line below it, where double-strike's lower pass reaches.
TEST_F(PdfWriter, PlainEmphasizedAndDoubleStrikeDifferInInk) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789";
  const Document document = Interpret(text +
                                          "\r\n\r\n\x1B"
                                          "E" +
                                          text +
                                          "\x1B"
                                          "F\r\n\r\n\x1B"
                                          "G" +
                                          text + "\x1BH\r\n",
                                      CommandSet::kEpsonFx, {});
  constexpr int kDotsPerInch = 100;
  const auto pixels = [](int positions) { return positions * kDotsPerInch / kPositionsPerInch; };
  const int left = pixels(kPrintAreaLeft);
  const int right = left + pixels(static_cast<int>(text.size()) * PitchCell(Pitch::kPica));
  for (const Look look : {Look::kType, Look::kDots}) {
    const std::string pdf = scratch_ / "ink.pdf";
    WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, Titled("ink", look));
    RunShellCommand("pdftoppm -r 100 -gray -f 1 -l 1 -singlefile " + pdf + " " + (scratch_ / "ink"),
                    scratch_.path());
    const std::string pgm = listovane::testing::Slurp(scratch_ / "ink.pgm");
    double ink[3];
    for (int i = 0; i < 3; ++i) {
      const int top = kDefaultTopOfForm + 2 * i * kPositionsPerLine;
      ink[i] = MeanInk(pgm, left, pixels(top), right, pixels(top + 2 * kPositionsPerLine));
    }
    const char* name = look == Look::kType ? "type" : "dots";
    std::cout << "mean ink, " << name << " look: plain " << ink[0] << ", emphasized " << ink[1]
              << ", double-strike " << ink[2] << "\n";
    ASSERT_GT(ink[0], 0) << name;
    EXPECT_GE(ink[1], 1.15 * ink[0]) << name;
    EXPECT_GE(ink[2], 1.15 * ink[0]) << name;
    EXPECT_GE(std::max(ink[1], ink[2]), 1.15 * std::min(ink[1], ink[2])) << name;
  }
}

TEST_F(PdfWriter, UnwritableFileNamedWithTheReason) {
  try {
    WritePdf({Sheet{}}, "/nonexistent-dir/x.pdf", Titled("x"));
    FAIL() << "no error";
  } catch (const PreviewError& error) {
    EXPECT_STREQ(error.what(), "cannot write /nonexistent-dir/x.pdf: No such file or directory");
  }
}

}  // namespace
}  // namespace listovane::preview
