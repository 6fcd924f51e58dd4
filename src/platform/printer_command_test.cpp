#include "platform/printer_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io_error.h"

namespace listovane {
namespace {

namespace fs = std::filesystem;

class PrinterCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/listovane-command-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

  // The message of the IoError that finishing `command` after writing `bytes` throws;
  // empty when it throws none.
  std::string FinishError(const std::string& command, const std::string& bytes) const {
    PrinterCommand printer(command, dir_.string());
    try {
      printer.Write(bytes);
      printer.Finish();
    } catch (const IoError& error) {
      return error.what();
    }
    return "";
  }

  fs::path dir_;
};

std::string EveryByteValue(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST_F(PrinterCommandTest, TheStreamReachesTheCommandUnchangedInItsDirectory) {
  // Far more than a pipe or the buffer holds, in pieces of several sizes.
  const std::string stream = EveryByteValue(300'000);
  PrinterCommand printer("cat > job.prn", dir_.string());
  EXPECT_FALSE(printer.running());
  size_t at = 0;
  for (size_t piece = 1; at < stream.size(); piece = piece * 3 % 70'001 + 1) {
    const size_t count = std::min(piece, stream.size() - at);
    printer.Write(std::string_view(stream).substr(at, count));
    at += count;
  }
  EXPECT_TRUE(printer.running());
  printer.Finish();
  EXPECT_FALSE(printer.running());
  EXPECT_EQ(Read("job.prn"), stream);
}

TEST_F(PrinterCommandTest, ACommandNothingIsWrittenToIsNeverStarted) {
  {
    PrinterCommand printer("touch started", dir_.string());
    printer.Flush();
    printer.Finish();
  }
  {
    PrinterCommand printer("touch started", dir_.string());
    printer.Abort();
  }
  EXPECT_FALSE(Exists("started"));
}

TEST_F(PrinterCommandTest, FailuresNameTheCommandAndTheReason) {
  // Each command reads its whole input first: one that ends before it has read it
  // could instead meet a write that fails (Broken pipe, tested below).
  struct Case {
    const char* command;
    const char* error;
  };
  const Case cases[] = {
      {"cat >/dev/null; exit 3",
       "cannot print through printer command |cat >/dev/null; exit 3: it ended with exit status 3"},
      {"cat >/dev/null; kill -9 $$",
       "cannot print through printer command |cat >/dev/null; kill -9 $$: it was ended by signal 9 "
       "(Killed)"},
      {"cat >/dev/null; nosuch-printer-program",
       "cannot print through printer command |cat >/dev/null; nosuch-printer-program: it ended "
       "with exit status 127"},
      {"", "cannot start printer command |: no command follows the \"|\""},
      // The report shows the command's control bytes escaped.
      {"  \t ", "cannot start printer command |  \\t : no command follows the \"|\""},
  };
  for (const Case& test_case : cases)
    EXPECT_EQ(FinishError(test_case.command, "x\r\n"), test_case.error) << test_case.command;
  EXPECT_EQ(FinishError("cat > job.prn", "x\r\n"), "");
}

TEST_F(PrinterCommandTest, AStoppedCommandIsEndedAndNamedWhetherItsInputIsFullOrNot) {
  // Each command is continued after a while: were the stop not seen, the write or the
  // wait would end only then, and without an error.
  const std::string resumed = "(sleep 10; kill -CONT $$) & ";
  const std::string by_the_terminal = "it was stopped (it tried to use the terminal)";
  struct Case {
    std::string command;
    size_t bytes;  // more than a pipe holds: stopped while its input is full
    std::string reason;
  };
  const Case cases[] = {
      {resumed + "cat >/dev/null; kill -TTOU $$", 3, by_the_terminal},
      {resumed + "kill -TTIN $$; cat >/dev/null", 1'000'000, by_the_terminal},
      {resumed + "cat >/dev/null; kill -STOP $$", 3,
       "it was stopped by signal " + std::to_string(SIGSTOP) + " (" + strsignal(SIGSTOP) + ")"},
  };
  for (const Case& test_case : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        FinishError(test_case.command, EveryByteValue(test_case.bytes)),
        "cannot print through printer command |" + test_case.command + ": " + test_case.reason);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5))
        << test_case.command;
  }
}

TEST_F(PrinterCommandTest, ADirectoryThatIsGoneFailsTheStart) {
  PrinterCommand printer("cat >/dev/null", (dir_ / "gone").string());
  try {
    printer.Write("x");
    FAIL() << "started in a missing directory";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot start printer command |cat >/dev/null: No such file or directory");
  }
  EXPECT_FALSE(printer.running());
}

TEST_F(PrinterCommandTest, ACommandThatLeavesBytesUnreadFailsWithTheCount) {
  // Whether the stream fits the pipe (seen once the command has ended) or not (seen
  // while the write waits for room), a command that ends with status 0 before it has
  // read every byte fails, SIGPIPE or not.
  ASSERT_NE(::signal(SIGPIPE, SIG_DFL), SIG_ERR);
  struct Case {
    const char* command;
    size_t bytes;
    const char* error;  // after the command's name
  };
  const Case cases[] = {
      {"true", 3, ": it ended with 3 of 3 bytes unread"},
      {"head -c 100 >/dev/null", 4000, ": it ended with 3900 of 4000 bytes unread"},
      {"exec 0<&-; sleep 0.2", 4000, ": it ended with 4000 of 4000 bytes unread"},
      {"head -c 10 >/dev/null", 1'000'000, ": it ended with 999990 of 1000000 bytes unread"},
      // An end with another status is told as before, bytes unread or not.
      {"exit 4", 1'000'000, ": it ended with exit status 4"},
  };
  for (const Case& test_case : cases) {
    EXPECT_EQ(FinishError(test_case.command, EveryByteValue(test_case.bytes)),
              std::string("cannot print through printer command |") + test_case.command +
                  test_case.error);
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(PrinterCommandTest, ACommandThatEndsWhileTheRunStillPrintsFailsTheNextWrite) {
  PrinterCommand printer("head -c 10 >/dev/null", dir_.string());
  const std::string piece = EveryByteValue(1000);
  try {
    for (int i = 0; i < 10'000; ++i) printer.Write(piece);
    FAIL() << "ten megabytes went to a command that read ten bytes";
  } catch (const IoError& error) {
    EXPECT_EQ(error.reason().rfind("it ended with ", 0), 0u) << error.what();
  }
  EXPECT_FALSE(printer.running());
  // Nothing more is started or written: the run is failing.
  printer.Write(piece);
  printer.Abort();
  EXPECT_FALSE(printer.running());
}

TEST_F(PrinterCommandTest, TheCommandDoesNotInheritAnIgnoredSigpipe) {
  // A pipeline inside the command must see its readers go as usual.
  ASSERT_NE(::signal(SIGPIPE, SIG_IGN), SIG_ERR);
  // The command reads its input first: a command that ends before the write would make
  // it fail with a broken pipe, which is another test.
  PrinterCommand printer("cat >/dev/null; grep SigIgn /proc/$$/status > ignored", dir_.string());
  printer.Write("x");
  printer.Finish();
  ::signal(SIGPIPE, SIG_DFL);
  const std::string line = Read("ignored");  // "SigIgn:\t<16 hex digits>\n"
  ASSERT_GE(line.size(), 24u) << line;
  const unsigned long long mask = std::stoull(line.substr(8, 16), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
}

TEST_F(PrinterCommandTest, AnAbortedCommandIsEndedBeforeItSeesTheEndOfItsInput) {
  // Each command writes "finished" once its input ends, as lp sends its job. Ended by
  // SIGTERM first, none does: neither the shell itself nor a program that the shell
  // runs (the shell does not pass on SIGTERM), nor the end of a pipeline.
  const char* commands[] = {
      "cat > job.prn && echo done > finished",
      "sh -c 'cat > job.prn && echo done > finished'",
      "cat | sh -c 'cat > job.prn && echo done > finished'",
  };
  for (const char* command : commands) {
    {
      PrinterCommand printer(command, dir_.string());
      printer.Write(EveryByteValue(200'000));
      printer.Abort();
      EXPECT_FALSE(printer.running());
    }
    {
      PrinterCommand printer(command, dir_.string());
      printer.Write("the destructor aborts a command that was not finished");
    }
    // A process of the group that outlived its shell could still write it.
    ::usleep(200'000);
    EXPECT_FALSE(Exists("finished")) << command;
  }
}

TEST_F(PrinterCommandTest, ACommandThatIgnoresSigtermIsKilledBeforeItsInputEnds) {
  // The shell and cat ignore SIGTERM; had their input ended before they were killed,
  // cat would end and the shell would go on to "touch done".
  PrinterCommand printer("trap '' TERM; cat > got; touch done", dir_.string());
  printer.Write(EveryByteValue(200'000));
  const auto start = std::chrono::steady_clock::now();
  printer.Abort();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(printer.running());
  EXPECT_GE(took, std::chrono::milliseconds(2900));
  EXPECT_LT(took, std::chrono::seconds(10));
  ::usleep(200'000);
  EXPECT_FALSE(Exists("done"));
}

}  // namespace
}  // namespace listovane
