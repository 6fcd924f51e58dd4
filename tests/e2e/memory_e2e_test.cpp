// Memory on hostile input: an answer of a gigabyte is read in constant memory and
// counts as a file that is not found, shown by its start and its length; a source line
// of a gigabyte is listed and copied in constant memory. The program
// measured is the release build's (the sanitizers' own memory would hide it), its peak
// resident memory as the kernel counts it for the process (getrusage through wait4, in
// the launcher tests/peak_memory.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/binary_run.h"
#include "e2e/child_io.h"

namespace listovane::testing {
namespace {

constexpr uint64_t kGigabyte = uint64_t{1} << 30;
constexpr long kPeakKilobytes = long{16} * 1024;

// Writes `count` bytes of `byte` and then `tail` to `fd`, a megabyte at a time.
void Feed(int fd, char byte, uint64_t count, const std::string& tail) {
  const std::string piece(size_t{1} << 20, byte);
  for (uint64_t left = count; left > 0;) {
    const size_t chunk = left < piece.size() ? static_cast<size_t>(left) : piece.size();
    const ssize_t written = ::write(fd, piece.data(), chunk);
    if (written <= 0) return;
    left -= static_cast<uint64_t>(written);
  }
  if (!tail.empty()) (void)!::write(fd, tail.data(), tail.size());
}

struct MeasuredRun {
  int exit_code = -1;
  long peak_kilobytes = 0;
  std::string err;
};

// Runs the release build with `arguments`; its standard input is `count` bytes of
// `byte` and then `tail`, written through a pipe as the run reads them.
MeasuredRun RunFed(const BinaryRun& run, const std::vector<std::string>& arguments, char byte,
                   uint64_t count, const std::string& tail) {
  Pipe input;
  Pipe err;
  ChildSetup setup;
  setup.in = input.read;
  setup.err = err.write;
  std::vector<std::string> launched = {(run.dir() / "peak").string(), LISTOVANE_PLAIN_BINARY};
  launched.insert(launched.end(), arguments.begin(), arguments.end());
  const pid_t pid = run.StartProgram(PEAK_MEMORY, launched, setup);
  input.CloseRead();
  err.CloseWrite();
  std::thread feeder([&] {
    Feed(input.write, byte, count, tail);
    input.CloseWrite();
  });
  MeasuredRun measured;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err.read, buffer, sizeof buffer)) > 0;) {
    measured.err.append(buffer, static_cast<size_t>(n));
  }
  const ChildEnd end = WaitForChild(pid, std::chrono::minutes(2));
  measured.exit_code = end.exit_code.value_or(-1);
  feeder.join();
  const std::string peak = Slurp(run.dir() / "peak");
  measured.peak_kilobytes = peak.empty() ? -1 : std::stol(peak);
  std::filesystem::remove(run.dir() / "peak");
  return measured;
}

TEST(MemoryEndToEnd, AGigabyteAnswerIsReadInConstantMemoryAndShownByItsStart) {
  BinaryRun run;
  const MeasuredRun measured = RunFed(run, {"/MISSING"}, 'a', kGigabyte, "\n\n");
  EXPECT_EQ(measured.exit_code, 0) << measured.err;
  EXPECT_EQ(measured.err, "listovane: cannot open " + (run.dir() / "MISSING.PAS").string() +
                              ": No such file or directory\n" + "listovane: cannot open " +
                              std::string(200, 'a') + "\u2026 (" + std::to_string(kGigabyte) +
                              " bytes): File name too long\n");
  EXPECT_LT(measured.peak_kilobytes, kPeakKilobytes);
}

// Up to `size` bytes of `path` from `offset`.
std::string BytesAt(const std::filesystem::path& path, uint64_t offset, size_t size) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// A line of a gigabyte inside a brace comment (a sparse file of NUL bytes, which costs
// no disk): the listing takes the line's first characters, the copy scans the whole line
// as it reads it and writes what it keeps as it goes, the comment removed or kept whole.
TEST(MemoryEndToEnd, AGigabyteSourceLineIsListedAndCopiedInConstantMemory) {
  const std::string head = "PROGRAM P;\r\nbegin\r\n  x := 1; {";
  const std::string tail = "} y := 2;\r\nend.\r\n";
  BinaryRun run;
  const std::filesystem::path source = run.dir() / "BIG.PAS";
  run.Write("BIG.PAS", head);
  std::filesystem::resize_file(source, head.size() + kGigabyte);
  std::ofstream(source, std::ios::binary | std::ios::app) << tail;
  const uint64_t source_size = head.size() + kGigabyte + tail.size();
  for (const char* mode : {"/2", "/1"}) {
    SCOPED_TRACE(mode);
    const std::filesystem::path peak = run.dir() / "peak";
    const RunResult result = run.RunProgram(
        PEAK_MEMORY, {peak.string(), LISTOVANE_PLAIN_BINARY, "/BIG.PAS", "/-1", mode});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string peak_kilobytes = Slurp(peak);
    ASSERT_FALSE(peak_kilobytes.empty());
    EXPECT_LT(std::stol(peak_kilobytes), kPeakKilobytes);
    // The line in the listing: its first 120 characters, with the codes of the comment.
    EXPECT_NE(run.Read("BIG.txt").find(std::string(119 - 10, '\0')), std::string::npos);
    const std::filesystem::path copy = run.dir() / "BIG.pxs";
    if (std::string(mode) == "/2") {
      EXPECT_EQ(run.Read("BIG.pxs"), "PROGRAM P;\r\nbegin\r\n  x := 1;  y := 2;\r\nend.\r\n");
    } else {
      // The source has CR LF line ends and no paren comment: the copy is the source.
      EXPECT_EQ(std::filesystem::file_size(copy), source_size);
      EXPECT_EQ(BytesAt(copy, 0, head.size() + 8), head + std::string(8, '\0'));
      EXPECT_EQ(BytesAt(copy, source_size - tail.size() - 8, 100), std::string(8, '\0') + tail);
      std::filesystem::remove(copy);
    }
  }
}

TEST(MemoryEndToEnd, AnAnswerTooLongToNameAFileIsAFileThatIsNotFound) {
  // The re-entered path, the name question and the directory question; the start that
  // is shown ends where a character ends, and its control bytes are escaped.
  const std::string too_long = ": File name too long\n";
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::string input;
    std::string err;  // after the report of the first attempt, for the command line
  };
  // The texts are built by appending: GCC 12 at -O3 warns falsely on operator+ chains
  // that start from a long std::string.
  const auto joined = [](std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) text.append(piece);
    return text;
  };
  const std::string b4096(4096, 'b');
  const std::string b200(200, 'b');
  const std::string n4999(4999, 'n');
  const std::string n199(199, 'n');
  const std::string d199(199, 'd');
  const std::string d5000(5000, 'd');
  const Case cases[] = {
      {"re-entered path",
       {"/MISSING"},
       joined({b4096, "\n\n"}),
       joined({"listovane: cannot open ", b200, "\u2026 (4096 bytes)", too_long})},
      {"name question",
       {},
       joined({"\x1b", n4999, "\r\n.\n\n"}),
       joined({"listovane: cannot open \\e", n199, "\u2026 (5000 bytes)", too_long})},
      {"directory question",
       {},
       joined({"CALC\n", d199, "\xc3\xa9", d5000, "\n\n"}),
       joined({"listovane: cannot open ", d199, "\u2026 (5201 bytes)", too_long})},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture("examples/CALC.PAS", "CALC.PAS");
    const RunResult result = run.Run(test_case.arguments, test_case.input);
    EXPECT_EQ(result.exit_code, 0);
    const std::string first = test_case.arguments.empty()
                                  ? ""
                                  : "listovane: cannot open " +
                                        (run.dir() / "MISSING.PAS").string() +
                                        ": No such file or directory\n";
    EXPECT_EQ(result.err, first + test_case.err);
    EXPECT_FALSE(run.Exists("CALC.txt"));
  }
}

}  // namespace
}  // namespace listovane::testing
