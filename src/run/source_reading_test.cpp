// How the run reads its source: tabs expanded before the 120 cut in detection and in
// both passes, so that the listing looks like the source and no tab reaches the printer.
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

  int Run(const std::string& source, std::vector<std::string> arguments) {
    files.AddFile("/work/P.PAS", source);
    return listovane::Run(Platform{console, keyboard, files, clock, printer, std::move(arguments)});
  }
};

TEST(SourceReading, TabsAreExpandedInTheListing) {
  Harness h;
  ASSERT_EQ(h.Run("PROGRAM P;\r\n\tx := 1;\r\nab\tc\r\n" + std::string(115, 'a') + "\tzzz\r\n",
                  {"/P.PAS", "/-1"}),
            kExitDone);
  const std::string listing = h.files.File("/work/P.txt").value_or("");
  // The last line is cut after expansion.
  EXPECT_NE(listing.find("\r\n        x := 1;\r\nab      c\r\n" + std::string(115, 'a') +
                         "     \r\n"),
            std::string::npos)
      << testing::Readable(listing);
  EXPECT_EQ(h.printer.bytes(), "");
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
  Harness h;
  h.Run("PROGRAM P;\r\nbegin\tx := 1;\r\n\tend.\r\n", {"/P.PAS", "/1"});
  const std::string& bytes = h.printer.bytes();
  // The one tab byte of the Epson profile is its IndexTab code before the annotations.
  size_t tabs = 0;
  for (const char c : bytes) tabs += c == '\t';
  size_t annotations = 0;
  for (size_t at = bytes.find("{begin="); at != std::string::npos; at = bytes.find("{begin=", at + 1)) {
    ++annotations;
  }
  for (size_t at = bytes.find("{end  ="); at != std::string::npos; at = bytes.find("{end  =", at + 1)) {
    ++annotations;
  }
  EXPECT_EQ(tabs, annotations) << testing::Readable(bytes);
  EXPECT_NE(bytes.find("begin   x := 1;"), std::string::npos) << testing::Readable(bytes);
}

}  // namespace
}  // namespace listovane
