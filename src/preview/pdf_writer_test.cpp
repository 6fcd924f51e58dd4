// The PDF back end, read back with poppler's pdfinfo, pdftotext, pdffonts and
// pdftoppm: one page per sheet at its size, the printed text as the PDF's text, and
// the ink where the lines are printed, in both looks.
#include "preview/pdf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

// The rows of a grey map (binary PGM, as pdftoppm writes it) that hold ink: their
// numbers, top down.
std::vector<int> InkedRows(const std::string& pgm) {
  std::istringstream in(pgm);
  std::string magic;
  int width = 0;
  int height = 0;
  int maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::vector<int> rows;
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<size_t>(width), '\0');
    in.read(row.data(), width);
    if (std::any_of(row.begin(), row.end(), [](char c) { return static_cast<uint8_t>(c) < 128; })) {
      rows.push_back(y);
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
  WritePdf(LayOutSheets(document, kDefaultTopOfForm), pdf, Titled("forms"));
  const std::string info = Info(pdf);
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 144 pts"), std::string::npos) << info;
  const std::string text = Text(pdf);
  EXPECT_NE(text.find("one"), std::string::npos) << text;
  EXPECT_NE(text.find("three"), std::string::npos) << text;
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
