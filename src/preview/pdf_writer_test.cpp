// The PDF back end, read back with poppler's pdfinfo and pdftotext: one page per
// sheet at its size, and the printed text as the PDF's text.
#include "preview/pdf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "preview/file_io.h"
#include "preview/interpreter.h"
#include "preview/preview_error.h"
#include "preview/testing_process.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using testing::RunCommand;
using testing::ScratchDirectory;

PdfSettings Titled(const std::string& title) {
  PdfSettings settings;
  settings.title = title;
  return settings;
}

class PdfWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PdfSupported()) GTEST_SKIP() << "this build has no PDF support (no cairo)";
    if (!testing::ToolInstalled("pdftotext") || !testing::ToolInstalled("pdfinfo")) {
      GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
    }
  }
  static void TearDownTestSuite() { ReleasePdfResources(); }

  std::string Info(const std::string& pdf) { return RunCommand("pdfinfo " + pdf, scratch_).out; }
  std::string Text(const std::string& pdf) {
    return RunCommand("pdftotext -layout " + pdf + " -", scratch_).out;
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
