// The built listovane-preview: its input and outputs, how it finds the command set,
// and its errors (one line naming the file and the reason, exit code 1) and usage
// mistakes (the usage line, exit code 2).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "child_process.h"
#include "preview/options.h"
#include "scratch_directory.h"

namespace listovane::preview {
namespace {

using namespace std::string_literals;
using listovane::ScratchDirectory;
using listovane::testing::RunResult;
using listovane::testing::RunShellCommand;

const std::string kBinary = PREVIEW_BINARY;
const std::string kSample = std::string(PREVIEW_TESTDATA) + "/sample.lpt";

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class PreviewBinary : public ::testing::Test {
 protected:
  RunResult Preview(const std::string& args) {
    return RunShellCommand(kBinary + " " + args, scratch_.path());
  }
  ScratchDirectory scratch_;
};

TEST_F(PreviewBinary, HtmlFileAndTerminalTogether) {
  const std::string html = scratch_ / "out.html";
  const RunResult run = Preview("--html " + html + " --ansi " + kSample);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(listovane::testing::Slurp(html).starts_with("<!DOCTYPE html>\n"));
  EXPECT_NE(run.out.find("  PROCEDURE \x1B[0;1;4mAdd\x1B[0m(x: integer);\n"), std::string::npos)
      << run.out;
}

TEST_F(PreviewBinary, ReadsThePrinterFileByDefault) {
  WriteFile(scratch_ / "LPT1", "from LPT1\r\n");
  WriteFile(scratch_ / "named.prn", "from the setting\r\n");
  EXPECT_EQ(
      RunShellCommand("cd " + scratch_.path().string() + " && env -u LISTOVANE_PRINTER " + kBinary,
                      scratch_.path())
          .out,
      "\n\nfrom LPT1\n");
  EXPECT_EQ(RunShellCommand(
                "cd " + scratch_.path().string() + " && LISTOVANE_PRINTER=named.prn " + kBinary,
                scratch_.path())
                .out,
            "\n\nfrom the setting\n");
  // A printer command holds no stream to read.
  const RunResult command = RunShellCommand(
      "cd " + scratch_.path().string() + " && LISTOVANE_PRINTER='|lp -o raw' " + kBinary,
      scratch_.path());
  EXPECT_EQ(command.exit_code, 1);
  EXPECT_EQ(command.err,
            "listovane-preview: cannot read the printer |lp -o raw: it is a command, not a file; "
            "name the file to preview\n");
}

TEST_F(PreviewBinary, CommandSetFromTheSetupOrTheOptions) {
  // ESC % G is italics on the Okidata only; elsewhere ESC % is passed over and the
  // "G" prints.
  const std::string okidata_setup =
      "\x12\x1B"
      "CB\x1BN\x04\x1BX\x02P\r\n\x1B"
      "DF\x00\r\n"s;
  WriteFile(scratch_ / "setup.prn", okidata_setup + "\x1B%Gx\r\n");
  WriteFile(scratch_ / "bare.prn", "\x1B%Gx\r\n");
  // The sheets' first two lines lie above the top of form.
  EXPECT_EQ(Preview(scratch_ / "setup.prn").out, "\n\n\n\n \x1B[0;3mx\x1B[0m\n");
  EXPECT_EQ(Preview(scratch_ / "bare.prn").out, "\n\nGx\n");
  EXPECT_EQ(Preview("--profile 5 " + (scratch_ / "bare.prn")).out, "\n\n\x1B[0;3mx\x1B[0m\n");
  EXPECT_EQ(Preview("--commands okidata " + (scratch_ / "bare.prn")).out,
            "\n\n\x1B[0;3mx\x1B[0m\n");
  // Read as Epson, the Proprinter's ESC X is unknown: its 02 is a control code and
  // its column 80 ("P") prints.
  EXPECT_EQ(Preview("--profile 1 " + (scratch_ / "setup.prn")).out, "\n\nP\n\nGx\n");
}

TEST_F(PreviewBinary, EncodingOption) {
  WriteFile(scratch_ / "text.prn", "\xC3\xA9\r\n");
  // At the top of the sheet: the stream's first line is at its edge.
  const std::string top = "--top-of-form 0 ";
  EXPECT_EQ(Preview(top + "--encoding utf-8 " + (scratch_ / "text.prn")).out, "é\n");
  EXPECT_EQ(Preview(top + "--encoding latin1 " + (scratch_ / "text.prn")).out, "Ã©\n");
  EXPECT_EQ(Preview(top + (scratch_ / "text.prn")).out, "├⌐\n");
}

// --paper fixes the PDF's page size; without it a page is as long as its form.
TEST_F(PreviewBinary, PaperOfThePdf) {
  if (!listovane::testing::ToolInstalled("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  WriteFile(scratch_ / "short.prn",
            "\x1B"
            "C\x00\x02short form\r\n"s);
  const struct {
    const char* option;
    const char* size;
  } cases[] = {{"", "612 x 144 pts"},
               {"--paper letter ", "612 x 792 pts (letter)"},
               {"--paper=a4 ", "595.276 x 841.89 pts (A4)"}};
  for (const auto& c : cases) {
    const std::string pdf = scratch_ / "out.pdf";
    const RunResult run = Preview(c.option + ("--pdf " + pdf + " " + (scratch_ / "short.prn")));
    if (run.exit_code == 1 && run.err.find("no PDF support") != std::string::npos) GTEST_SKIP();
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string info = RunShellCommand("pdfinfo " + pdf, scratch_.path()).out;
    EXPECT_NE(info.find("Page size:       "s + c.size + "\n"), std::string::npos) << info;
  }
}

TEST_F(PreviewBinary, FileErrorsNameTheFileAndTheReason) {
  const RunResult missing = Preview("/nonexistent-dir/LPT1");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err,
            "listovane-preview: cannot read /nonexistent-dir/LPT1: No such file or directory\n");
  const RunResult directory = Preview(scratch_.path().string());
  EXPECT_EQ(directory.exit_code, 1);
  EXPECT_EQ(directory.err,
            "listovane-preview: cannot read " + scratch_.path().string() + ": Is a directory\n");
  const RunResult unwritable = Preview("--html /nonexistent-dir/x.html " + kSample);
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_EQ(unwritable.err,
            "listovane-preview: cannot write /nonexistent-dir/x.html: No such file or directory\n");
}

TEST_F(PreviewBinary, UsageMistakesGiveTheUsageLine) {
  for (const std::string args :
       {"--profile 6", "--bogus", "--html", "a b", "--encoding x", "--look braille",
        "--paper legal", "--top-of-form -1", "--top-of-form 12"}) {
    const RunResult run = Preview(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_TRUE(run.err.starts_with("listovane-preview: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"s + kUsage + "\n")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const RunResult help = Preview("--help");
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, kUsage + "\n\n"s + kHelp);
}

}  // namespace
}  // namespace listovane::preview
