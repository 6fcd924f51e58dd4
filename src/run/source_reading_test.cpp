// How the run reads its source: tabs expanded before the 120 cut in detection and in
// both passes, so that the listing looks like the source and no tab reaches the printer;
// a UTF-8 source converted to code page 437, with the count of what prints as "?".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/memory_file_system.h"
#include "run/run.h"

namespace listovane {
namespace {

struct Harness {
  MemoryConsole console;
  ScriptedKeyboard keyboard{"\r"};
  MemoryFileSystem files{"/work"};
  FixedClock clock{DateTime{1989, 3, 7, 9, 5}};
  StringSink printer;

  int Run(const std::string& source, std::vector<std::string> arguments,
          EncodingSetting encoding = EncodingSetting::kDecide, const std::string& name = "P.PAS") {
    files.AddFile("/work/" + name, source);
    return listovane::Run(
        Platform{console, keyboard, files, clock, printer, std::move(arguments), encoding});
  }
};

TEST(SourceReading, TabsAreExpandedInTheListing) {
  Harness harness;
  ASSERT_EQ(
      harness.Run("PROGRAM P;\r\n\tx := 1;\r\nab\tc\r\n" + std::string(115, 'a') + "\tzzz\r\n",
                  {"/P.PAS", "/-1"}),
      kExitDone);
  const std::string listing = harness.files.File("/work/P.txt").value_or("");
  // The last line is cut after expansion.
  EXPECT_NE(
      listing.find("\r\n        x := 1;\r\nab      c\r\n" + std::string(115, 'a') + "     \r\n"),
      std::string::npos)
      << testing::Readable(listing);
  EXPECT_EQ(harness.printer.bytes(), "");
}

TEST(SourceReading, DetectionAndTheDeclarationPassSeeTheExpandedLine) {
  // 14 tabs are 112 columns: "PROGRAM" still fits in 120; after 15 tabs it is cut away.
  Harness fits;
  fits.Run(std::string(14, '\t') + "PROGRAM P;\r\n", {"/P.PAS", "/0"});
  EXPECT_EQ(fits.console.text().find("Could NOT determine"), std::string::npos);
  Harness cut;
  cut.Run(std::string(15, '\t') + "PROGRAM P;\r\n", {"/P.PAS", "/0"});
  EXPECT_NE(cut.console.text().find("Could NOT determine"), std::string::npos);

  Harness routines;
  routines.Run("PROGRAM P;\r\n\tPROCEDURE A;\r\n" + std::string(15, '\t') + "PROCEDURE B;\r\n",
               {"/P.PAS", "/0"});
  EXPECT_NE(routines.console.text().find("1 = # of procedures/fns found"), std::string::npos)
      << routines.console.text();
}

TEST(SourceReading, NoSourceTabReachesThePrinter) {
  Harness harness;
  harness.Run("PROGRAM P;\r\nbegin\tx := 1;\r\n\tend.\r\n", {"/P.PAS", "/1"});
  const std::string& bytes = harness.printer.bytes();
  // The one tab byte of the Epson profile is its IndexTab code before the annotations.
  size_t tabs = 0;
  for (const char byte : bytes) tabs += byte == '\t';
  size_t annotations = 0;
  for (size_t at = bytes.find("{begin="); at != std::string::npos;
       at = bytes.find("{begin=", at + 1)) {
    ++annotations;
  }
  for (size_t at = bytes.find("{end  ="); at != std::string::npos;
       at = bytes.find("{end  =", at + 1)) {
    ++annotations;
  }
  EXPECT_EQ(tabs, annotations) << testing::Readable(bytes);
  EXPECT_NE(bytes.find("begin   x := 1;"), std::string::npos) << testing::Readable(bytes);
}

const std::string kBox = "\xE2\x94\x80";  // ─, C4 in code page 437
const std::string kEuro = "\xE2\x82\xAC";

// On the IBM set (profile 3), which prints code page 437, the converted bytes stay.
TEST(SourceReading, Utf8SourcePrintsInCodePage437AndCountsWhatItCannot) {
  Harness harness;
  const std::string source = "\xEF\xBB\xBFPROGRAM P; { " + kBox + kBox + " caf\xC3\xA9 " + kEuro +
                             " }\r\nbegin { " + kEuro + " }\r\nend.\r\n";
  ASSERT_EQ(harness.Run(source, {"/P.PAS", "/-3", "/2"}), kExitDone);
  const std::string listing = harness.files.File("/work/P.txt").value_or("");
  EXPECT_NE(listing.find("{ \xC4\xC4 caf\x82 ? }"), std::string::npos)
      << testing::Readable(listing);
  EXPECT_EQ(listing.find('\xEF'), std::string::npos);  // no byte of the mark, no UTF-8 left
  EXPECT_EQ(listing.find('\xE2'), std::string::npos);
  // Right after setup's last line, before detection and the passes.
  const std::string console = harness.console.text();
  EXPECT_NE(console.find("\n2 characters have no code page 437 form and print as ?\n"
                         "Starting declaration search process\n"),
            std::string::npos)
      << console;
}

TEST(SourceReading, EncodingSettingOverridesTheDecision) {
  const std::string source = "PROGRAM P; { " + kBox + " \xFF }\r\n";
  Harness bytes;  // ill-formed: read byte for byte, no console line
  bytes.Run(source, {"/P.PAS", "/-1"});
  EXPECT_NE(bytes.files.File("/work/P.txt").value_or("").find(kBox + " \xFF"), std::string::npos);
  EXPECT_EQ(bytes.console.text().find("code page 437"), std::string::npos);

  Harness forced;
  forced.Run(source, {"/P.PAS", "/-1"}, EncodingSetting::kUtf8);
  EXPECT_NE(forced.files.File("/work/P.txt").value_or("").find("\xC4 ?"), std::string::npos);
  EXPECT_NE(
      forced.console.text().find("\n1 characters have no code page 437 form and print as ?\n"),
      std::string::npos);

  Harness cp437;
  cp437.Run("PROGRAM P; { " + kBox + " }\r\n", {"/P.PAS", "/-1"}, EncodingSetting::kCp437);
  EXPECT_NE(cp437.files.File("/work/P.txt").value_or("").find(kBox), std::string::npos);
}

TEST(SourceReading, HeadingShowsAUtf8NameInCodePage437) {
  Harness harness;
  harness.Run("PROGRAM P;\r\n",
              {"/Gr\xC3\xBC\xC3\x9F"
               "e.pas",
               "/-3"},
              EncodingSetting::kDecide,
              "Gr\xC3\xBC\xC3\x9F"
              "e.pas");
  // The file created keeps the host's name.
  const std::string listing = harness.files
                                  .File(
                                      "/work/Gr\xC3\xBC\xC3\x9F"
                                      "e.txt")
                                  .value_or("");
  EXPECT_NE(listing.find("This is file named: \x1BGGr\x81\xE1"
                         "e.pas\x1BH."),
            std::string::npos)
      << testing::Readable(listing);
}

}  // namespace
}  // namespace listovane
