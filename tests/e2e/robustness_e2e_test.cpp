// Sources and printer command files that a user can hand the tool by mistake or by
// scale: a file far longer than 32,767 lines, a source that cannot be read a second
// time, command files of binary junk. Each run ends with its listing or with one error
// line naming the file and exit code 1.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "bytes_view.h"
#include "e2e/binary_run.h"

namespace listovane::testing {
namespace {

int CountLineEnds(const std::string& text) {
  int lines = 0;
  for (const char letter : text) lines += letter == '\n';
  return lines;
}

TEST(RobustnessEndToEnd, AFileOfFortyThousandLinesIsListedWhole) {
  // The marker stands on line 39,000, beyond the range of a 16-bit line counter.
  constexpr int kLines = 40000;
  constexpr int kMarkerLine = 39000;
  std::string source =
      "PROGRAM Big;\r\n"
      "VAR\r\n"
      "  Total: integer;\r\n"
      "PROCEDURE Fill;\r\n"
      "begin\r\n";
  for (int line = 6; line < kMarkerLine - 1; ++line) {
    source += line == 35000 ? "  Total := 2;\r\n" : "  x := 0;\r\n";
  }
  source += "end;\r\n{main program}\r\nbegin\r\n  Total := 1;\r\n";
  for (int line = kMarkerLine + 3; line < kLines; ++line) source += "  x := 0;\r\n";
  source += "end.\r\n";
  ASSERT_EQ(CountLineEnds(source), kLines);

  BinaryRun run;
  run.Write("BIG.PAS", source);
  // Listing file with the Epson FX codes, a copy without comments, globals highlighted
  // in the main program only.
  const RunResult result = run.Run({"/BIG.PAS", "/-1", "/3", "/0"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("Declaration searched to line= 39000\n"
                            "1 = # of procedures/fns found\n"),
            std::string::npos)
      << result.out;

  const std::string listing = run.Read("BIG.txt");
  // Before the marker the global name is left as it is; after it, it is printed
  // double-strike (ESC G ... ESC H).
  EXPECT_NE(listing.find("\r\n  Total := 2;\r\n"), std::string::npos);
  // The last line of the source, then the index.
  const size_t last = listing.rfind("\r\n  x := 0;\r\nend.");
  ASSERT_NE(last, std::string::npos);
  EXPECT_NE(listing.find("Fill", last), std::string::npos);
  EXPECT_EQ(CountLineEnds(run.Read("BIG.pxs")), kLines);
}

TEST(RobustnessEndToEnd, ASourceThatIsNoRegularFileIsNotTaken) {
  // A pipe gives its bytes once and may have no writer; a device may never end. The
  // source is read twice, so neither is opened: the file question comes again.
  BinaryRun run;
  const std::string fifo = (run.dir() / "PIPE.PAS").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", run.dir() / "ZERO.PAS");
  for (const std::string source : {"/PIPE.PAS", "/ZERO.PAS"}) {
    const RunResult result = run.Run({source, "/1", "/3"}, "\n");
    EXPECT_EQ(result.exit_code, 0) << source;
    EXPECT_NE(result.out.find("I can\"t find your file, reenter file w pathname. <cr> to quit\n"),
              std::string::npos)
        << source;
    EXPECT_FALSE(run.Exists("LPT1")) << source;
  }
}

struct JunkCase {
  const char* name;
  std::string file;
  std::string setup;     // the listing file's first bytes: the two set-up strings
  std::string messages;  // conversion failures on the console
};

TEST(RobustnessEndToEnd, PrinterCommandFilesOfBinaryJunk) {
  using namespace std::string_literals;
  std::string thirteen_codes;
  for (int line = 1; line <= 13; ++line) thirteen_codes += "\x00\x01\x80\xff\x9b\x7f\x02\n"s;
  std::string every_byte;
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  const JunkCase cases[] = {
      {"codes and set-up strings of bytes of any value",
       thirteen_codes + "\xfe\x00\x1b@junk\r\n\x01\x02\xff"s,  // the last line has no end
       "\xfe\x00\x1b@junk\r\n\x01\x02\xff\r\n"s, ""},
      {"a # before bytes that are no number",
       thirteen_codes + "#\xff\xfe"
                        "A\n#-1Z\n"s,
       "\x00"
       "A\r\n\x00Z\r\n"s,
       "Conversion of #xx to ascii failed on line=14\n"
       "Conversion of #xx to ascii failed on line=15\n"},
      {"one line of a megabyte", std::string(1 << 20, '\x9b'), "\r\n\r\n", ""},
      {"every byte value: the Ctrl-Z on line 3 ends the file", every_byte, "\r\n\r\n", ""},
      {"only Ctrl-Z", std::string(64, '\x1a'), "\r\n\r\n", ""},
      {"empty", "", "\r\n\r\n", ""},
  };
  for (const auto& test_case : cases) {
    BinaryRun run;
    run.AddFixture("hello.pas", "HELLO.PAS");
    run.Write("CMDprnt7.lst", test_case.file);
    const RunResult result = run.Run({"/HELLO.PAS", "/-7", "/3", "/1"});
    EXPECT_EQ(result.exit_code, 0) << test_case.name << result.err;
    EXPECT_EQ(result.err, "") << test_case.name;
    EXPECT_NE(result.out.find("Retrieving printer command file,<cr> to continue\n" +
                              test_case.messages + "Starting declaration search process\n"),
              std::string::npos)
        << test_case.name << "\n"
        << result.out;
    const std::string listing = run.Read("HELLO.txt");
    EXPECT_BYTES(listing.substr(0, test_case.setup.size()), test_case.setup) << test_case.name;
    EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n") << test_case.name;  // the index closes it
  }
}

}  // namespace
}  // namespace listovane::testing
