// Standard streams and signals: closed streams take no file of the run, a printer pipe
// whose reader has gone is a failed write, console output nobody reads is dropped, and
// a signal at a key question gives the terminal its mode back before the run ends by it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "e2e/binary_run.h"
#include "e2e/child_io.h"
#include "e2e/file_state.h"

namespace listovane::testing {
namespace {

namespace fs = std::filesystem;

struct ClosedCase {
  std::string name;
  std::string golden;   // the expected files of tests/e2e/expected
  std::string fixture;  // the source
  std::string as;
  std::vector<std::string> arguments;
  bool in, out, err;  // which streams are closed
  std::vector<std::string> outputs;
};

TEST(StreamsEndToEnd, ClosedStandardStreamsTakeNoFileOfTheRun) {
  // A closed standard input would give the source descriptor 0 and the unit question
  // would read the source; a closed output would give a file descriptor 1 and the
  // console text would go into it.
  const std::vector<ClosedCase> cases = {
      {"input and output closed, copy and listing file",
       "calc-listing-1",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"/CALC", "/-1", "/3", "/0"},
       true,
       true,
       false,
       {"CALC.txt", "CALC.pxs"}},
      {"all three closed, the unit question",
       "tools-unit-enter",
       "tools.pas",
       "TOOLS.PAS",
       {"/TOOLS", "/-1", "/0"},
       true,
       true,
       true,
       {"TOOLS.txt"}},
      {"error output closed, the printer",
       "calc-printer-1",
       "examples/CALC.PAS",
       "CALC.PAS",
       {"/CALC", "/1", "/0", "/1"},
       false,
       false,
       true,
       {"LPT1"}},
  };
  for (const ClosedCase& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    BinaryRun run;
    run.AddFixture(test_case.fixture, test_case.as);
    SetFileTime(run.dir() / test_case.as, kExpectedFileTime);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    ChildSetup setup;
    setup.in = test_case.in ? ChildSetup::kClosed : null;
    setup.out = test_case.out ? ChildSetup::kClosed : null;
    setup.err = test_case.err ? ChildSetup::kClosed : null;
    const ChildEnd end = WaitForChild(run.Start(test_case.arguments, setup), kHoldTimeout);
    ::close(null);
    EXPECT_EQ(end.exit_code, 0);
    for (const std::string& file : test_case.outputs) {
      EXPECT_BYTES(run.Read(file), Expected(test_case.golden, file)) << file;
    }
    EXPECT_BYTES(run.Read(test_case.as), Fixture(test_case.fixture));
  }
}

TEST(StreamsEndToEnd, AClosedErrorOutputStillEndsAFailedRunWithExitCode1) {
  BinaryRun run;
  run.AddFixture("hello.pas", "HELLO.PAS");
  run.Write("HELLO.txt", "earlier listing\r\n");
  const auto before = DirectoryState(run.dir());
  ChildSetup setup;  // every stream closed
  const ChildEnd end = WaitForChild(run.Start({"/HELLO.PAS", "/-7"}, setup), kHoldTimeout);
  EXPECT_EQ(end.exit_code, 1);
  EXPECT_EQ(DirectoryState(run.dir()), before);
}

std::string BigSource() {
  std::string source = "PROGRAM Big;\r\nbegin\r\n";
  for (int i = 0; i < 20000; ++i) source += "  x := 0;\r\n";
  return source + "end.\r\n";
}

TEST(StreamsEndToEnd, APrinterPipeWhoseReaderQuitsIsAFailedWrite) {
  BinaryRun run;
  run.Write("BIG.PAS", BigSource());
  run.Write("BIG.pxs", "earlier copy\r\n");
  const fs::path fifo = run.dir() / "PRN";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  run.SetEnv("LISTOVANE_PRINTER", fifo.string());
  const auto before = DirectoryState(run.dir());

  Pipe err;
  FifoReader printer(fifo.string());
  ChildSetup setup;
  setup.err = err.write;
  const pid_t pid = run.Start({"/BIG.PAS", "/1", "/3"}, setup);
  err.CloseWrite();
  EXPECT_EQ(printer.Read(100).size(), 100u);
  printer.Close();
  const ChildEnd end = WaitForChild(pid, kHoldTimeout);
  EXPECT_EQ(end.exit_code, 1);
  char report[512] = {};
  const ssize_t got = ::read(err.read, report, sizeof report - 1);
  EXPECT_EQ(std::string(report, got > 0 ? static_cast<size_t>(got) : 0),
            "listovane: cannot write " + fifo.string() + ": Broken pipe\n");
  EXPECT_EQ(DirectoryState(run.dir()), before);
}

TEST(StreamsEndToEnd, ConsoleOutputNobodyReadsIsDroppedAndTheRunGoesOn) {
  BinaryRun run;
  run.AddFixture("examples/CALC.PAS", "CALC.PAS");
  SetFileTime(run.dir() / "CALC.PAS", kExpectedFileTime);
  Pipe console;
  console.CloseRead();
  ChildSetup setup;
  setup.out = console.write;
  const ChildEnd end = WaitForChild(run.Start({"/CALC", "/-1", "/3", "/0"}, setup), kHoldTimeout);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_BYTES(run.Read("CALC.txt"), Expected("calc-listing-1", "CALC.txt"));
  EXPECT_BYTES(run.Read("CALC.pxs"), Expected("calc-listing-1", "CALC.pxs"));
}

// A pseudo-terminal: the master for the test, the slave as the run's keyboard.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name) slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Output the test does not read must never fill the terminal and block the run.
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return slave_ >= 0; }
  int slave() const { return slave_; }
  void Drain() const {
    char buffer[4096];
    while (::read(master_, buffer, sizeof buffer) > 0) {
    }
  }
  void SetLocalModes(tcflag_t modes) const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    mode.c_lflag = modes;
    ::tcsetattr(slave_, TCSANOW, &mode);
  }
  tcflag_t LocalModes() const {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    return mode.c_lflag;
  }
  bool Raw() const { return (LocalModes() & (ECHO | ICANON)) == 0; }
  bool Cooked() const { return (LocalModes() & (ECHO | ICANON)) == (ECHO | ICANON); }
  // Types `keys` as a user at this terminal would.
  void Type(const std::string& keys) const { (void)!::write(master_, keys.data(), keys.size()); }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(SignalsEndToEnd, ASignalAtAKeyQuestionRestoresTheTerminalModeAndEndsTheRunByIt) {
  struct Case {
    std::string name;
    std::string fixture;
    std::string as;
    std::vector<std::string> arguments;
    int signal;
  };
  std::string many = "PROGRAM Many;\r\n";
  for (int i = 1; i <= 21; ++i) many += "PROCEDURE R" + std::to_string(i) + ";\r\n";
  std::vector<Case> cases = {
      {"SIGINT at the unit question", "tools.pas", "TOOLS.PAS", {"/TOOLS", "/-1", "/3"}, SIGINT},
      {"SIGTERM at the unit question", "tools.pas", "TOOLS.PAS", {"/TOOLS", "/-1", "/3"}, SIGTERM},
      {"SIGHUP at the routine-limit prompt", "", "MANY.PAS", {"/MANY", "/-1", "/3"}, SIGHUP},
  };
  // Every other signal whose default action ends the process is handled the same way.
  for (const int signal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,
                           SIGXCPU, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX}) {
    cases.push_back({std::string("signal ") + std::to_string(signal) + " at the unit question",
                     "tools.pas",
                     "TOOLS.PAS",
                     {"/TOOLS", "/-1", "/3"},
                     signal});
  }
  // SIGQUIT and SIGXCPU dump core by default: none is written into the run's directory.
  const rlimit no_core{0, 0};
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &no_core), 0);
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    const tcflag_t cooked = terminal.LocalModes();
    ASSERT_TRUE(cooked & ECHO);
    BinaryRun run;
    if (test_case.fixture.empty()) {
      run.Write(test_case.as, many);
    } else {
      run.AddFixture(test_case.fixture, test_case.as);
    }
    const auto before = DirectoryState(run.dir());
    ChildSetup setup;
    setup.in = terminal.slave();
    setup.out = terminal.slave();
    setup.new_session = true;
    const pid_t pid = run.Start(test_case.arguments, setup);
    const bool raw = WaitUntil([&] {
      terminal.Drain();
      return (terminal.LocalModes() & (ECHO | ICANON)) == 0;
    });
    EXPECT_TRUE(raw) << "the key question never came";
    ::kill(pid, test_case.signal);
    const ChildEnd end = WaitForChild(pid, kHoldTimeout);
    EXPECT_EQ(end.signal, test_case.signal);
    EXPECT_EQ(terminal.LocalModes(), cooked);
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

TEST(SignalsEndToEnd, APrinterCommandStoppedForUsingTheTerminalIsEndedAndTheRunFails) {
  // The command has a process group of its own, outside the terminal's foreground: a
  // read of the terminal, or a write to it under "stty tostop", stops it. Stopped while
  // the run waits for its end, or while its input is full, it would never go on.
  struct Case {
    std::string name;
    std::string printer;
    bool long_source;  // a printer stream far larger than a pipe holds
  };
  const std::vector<Case> cases = {
      {"writes the terminal once its input has ended", "|cat > /dev/null; echo request id is 1",
       false},
      {"writes its input to the terminal", "|exec cat > /dev/tty", true},
      {"reads the terminal before its input", "|read answer < /dev/tty; cat > /dev/null", true},
  };
  std::string long_source = "PROGRAM Long;\r\nbegin\r\n";
  for (int i = 0; i < 20000; ++i) long_source += "  x := 0;\r\n";
  long_source += "end.\r\n";
  for (const Case& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok());
    terminal.SetLocalModes(terminal.LocalModes() | TOSTOP);
    BinaryRun run;
    if (test_case.long_source) {
      run.Write("JOB.PAS", long_source);
    } else {
      run.AddFixture("hello.pas", "JOB.PAS");
    }
    run.SetEnv("LISTOVANE_PRINTER", test_case.printer);
    const auto before = DirectoryState(run.dir());
    Pipe err;
    ChildSetup setup;
    setup.in = terminal.slave();
    setup.out = terminal.slave();
    setup.err = err.write;
    setup.new_session = true;
    setup.controlling_terminal = true;
    const pid_t pid = run.Start({"/JOB.PAS", "/1"}, setup);
    err.CloseWrite();
    const auto ended = [&] {
      terminal.Drain();
      siginfo_t info{};
      const int flags = WEXITED | WNOHANG | WNOWAIT;
      return ::waitid(P_PID, static_cast<id_t>(pid), &info, flags) != 0 || info.si_pid == pid;
    };
    WaitUntil(ended, std::chrono::seconds(10));
    const ChildEnd end = WaitForChild(pid, std::chrono::milliseconds(10));
    EXPECT_FALSE(end.timed_out) << "the run waits for a stopped command";
    EXPECT_EQ(end.exit_code, 1);
    char report[512] = {};
    const ssize_t got = ::read(err.read, report, sizeof report - 1);
    EXPECT_EQ(std::string(report, got > 0 ? static_cast<size_t>(got) : 0),
              "listovane: cannot print through printer command " + test_case.printer +
                  ": it was stopped (it tried to use the terminal)\n");
    EXPECT_EQ(DirectoryState(run.dir()), before);
  }
}

// The processes whose parent is `pid`, as /proc lists them.
std::vector<pid_t> Children(pid_t pid) {
  const std::string path =
      "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
  std::vector<pid_t> children;
  std::istringstream listed(Slurp(path));
  for (pid_t child = 0; listed >> child;) children.push_back(child);
  return children;
}

// Whether a child of a child of `pid` (a program that the printer command's shell
// started) runs `program`.
bool GrandchildRuns(pid_t pid, const std::string& program) {
  for (const pid_t child : Children(pid)) {
    for (const pid_t grandchild : Children(child)) {
      if (Slurp("/proc/" + std::to_string(grandchild) + "/comm") == program + "\n") return true;
    }
  }
  return false;
}

TEST(SignalsEndToEnd, ASignalEndsARunningPrinterCommandBeforeItsInputEnds) {
  // The command holds its job until its input ends; a signal that came after the end of
  // its input would let it send the job.
  std::string many = "PROGRAM Many;\r\n";
  for (int i = 1; i <= 21; ++i) many += "PROCEDURE R" + std::to_string(i) + ";\r\n";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    BinaryRun run;
    run.Write("MANY.PAS", many);
    run.Write("MANY.pxs", "earlier copy\r\n");
    run.SetEnv("LISTOVANE_PRINTER",
               "|trap 'echo ended >> job.end; exit 1' TERM; : > job.ready; cat > job.prn;"
               " echo sent >> job.end");
    const auto before = DirectoryState(run.dir());
    Pipe keyboard;
    Pipe console;
    ChildSetup setup;
    setup.in = keyboard.read;
    setup.out = console.write;
    const pid_t pid = run.Start({"/MANY.PAS", "/1", "/3"}, setup);
    keyboard.CloseRead();
    console.CloseWrite();
    // The set-up strings and the heading are in the command's hands, which is ready to
    // tell how it ended, and its cat runs (a SIGTERM that came before would leave the
    // shell's trap pending until cat ends, which it does only once killed); the run
    // waits at the routine-limit prompt.
    EXPECT_TRUE(WaitUntil([&] { return run.Exists("job.ready") && GrandchildRuns(pid, "cat"); }));
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      char buffer[4096];
      const ssize_t got = ::read(console.read, buffer, sizeof buffer);
      if (got > 0) shown.append(buffer, static_cast<size_t>(got));
      return shown.find("<cr> to continue program, Q will STOP Program.") != std::string::npos;
    }));
    ::kill(pid, signal);
    const ChildEnd end = WaitForChild(pid, kHoldTimeout);
    EXPECT_EQ(end.signal, signal);
    EXPECT_TRUE(WaitUntil([&] { return run.Read("job.end") != ""; }));
    EXPECT_EQ(run.Read("job.end"), "ended\n");
    auto after = DirectoryState(run.dir());
    for (const char* job : {"job.ready", "job.prn", "job.end"}) after.erase(job);
    EXPECT_EQ(after, before);
  }
}

TEST(SignalsEndToEnd, ASignalKillsACommandThatIgnoresSigtermBeforeItsInputEnds) {
  // The command, which would "send" its job at the end of its input, ignores SIGTERM:
  // it is killed after the grace period, and only then does its input end.
  std::string many = "PROGRAM Many;\r\n";
  for (int i = 1; i <= 21; ++i) many += "PROCEDURE R" + std::to_string(i) + ";\r\n";
  BinaryRun run;
  run.Write("MANY.PAS", many);
  run.SetEnv("LISTOVANE_PRINTER", "|trap '' TERM; : > job.ready; cat > job.prn; touch job.sent");
  Pipe keyboard;
  ChildSetup setup;
  setup.in = keyboard.read;
  const pid_t pid = run.Start({"/MANY.PAS", "/1"}, setup);
  keyboard.CloseRead();
  EXPECT_TRUE(WaitUntil([&] { return run.Exists("job.ready"); }));
  ::kill(pid, SIGTERM);
  const ChildEnd end = WaitForChild(pid, kHoldTimeout);
  EXPECT_EQ(end.signal, SIGTERM);
  ::usleep(200'000);
  EXPECT_FALSE(run.Exists("job.sent"));
}

TEST(SignalsEndToEnd, ASignalIgnoredAtTheStartStaysIgnored) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  BinaryRun run;
  run.AddFixture("tools.pas", "TOOLS.PAS");
  ChildSetup setup;
  setup.in = terminal.slave();
  setup.out = terminal.slave();
  setup.new_session = true;
  // Ignored here, so ignored in the run from its start, as nohup leaves SIGHUP.
  ASSERT_NE(::signal(SIGUSR1, SIG_IGN), SIG_ERR);
  const pid_t pid = run.Start({"/TOOLS", "/-1", "/3"}, setup);
  ::signal(SIGUSR1, SIG_DFL);
  EXPECT_TRUE(WaitUntil([&] {
    terminal.Drain();
    return terminal.Raw();
  })) << "the key question never came";
  ::kill(pid, SIGUSR1);
  ::usleep(300'000);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT), 0);
  EXPECT_EQ(info.si_pid, 0) << "SIGUSR1 ended the run";
  EXPECT_TRUE(terminal.Raw());
  ::kill(pid, SIGINT);
  EXPECT_EQ(WaitForChild(pid, kHoldTimeout).signal, SIGINT);
  EXPECT_TRUE(terminal.Cooked());
}

TEST(SignalsEndToEnd, CtrlZAtAKeyQuestionGivesTheShellItsModeAndTheRunTakesRawModeBackInFront) {
  // An interactive shell with job control on the terminal, as a user has it. Ctrl-Z at
  // the unit question stops the run with the terminal cooked again, so that the shell
  // echoes; "fg" brings the run back in front, raw again. Continued in the background
  // ("bg") it leaves the terminal to the shell; it stops when it reads the terminal, and
  // takes raw mode back at the "fg" that follows.
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok());
  BinaryRun run;
  run.AddFixture("tools.pas", "TOOLS.PAS");
  run.SetEnv("PS1", "$ ");
  ChildSetup setup;
  setup.in = terminal.slave();
  setup.out = terminal.slave();
  setup.err = terminal.slave();
  setup.new_session = true;
  setup.controlling_terminal = true;
  const pid_t shell = run.StartProgram("/bin/sh", {"-i"}, setup);
  const auto until = [&](bool (PseudoTerminal::*mode)() const) {
    return WaitUntil([&] {
      terminal.Drain();
      return (terminal.*mode)();
    });
  };
  const auto stays = [&](bool (PseudoTerminal::*mode)() const) {
    for (int i = 0; i < 30; ++i) {
      terminal.Drain();
      if (!(terminal.*mode)()) return false;
      ::usleep(10'000);
    }
    return true;
  };
  EXPECT_TRUE(until(&PseudoTerminal::Cooked));
  terminal.Type(std::string(LISTOVANE_BINARY) + " /TOOLS /-1 /3\n");
  EXPECT_TRUE(until(&PseudoTerminal::Raw)) << "the key question never came";
  terminal.Type("\x1a");  // Ctrl-Z
  EXPECT_TRUE(until(&PseudoTerminal::Cooked)) << "stopped with the terminal raw";
  terminal.Type("fg\n");
  EXPECT_TRUE(until(&PseudoTerminal::Raw)) << "back in front, but not raw";
  terminal.Type("\x1a");
  EXPECT_TRUE(until(&PseudoTerminal::Cooked));
  terminal.Type("bg\n");
  EXPECT_TRUE(stays(&PseudoTerminal::Cooked)) << "raw mode taken in the background";
  terminal.Type("fg\n");
  EXPECT_TRUE(until(&PseudoTerminal::Raw)) << "back in front, but not raw";
  terminal.Type("\r");  // Enter: index the routines from the start
  EXPECT_TRUE(until(&PseudoTerminal::Cooked));
  EXPECT_TRUE(WaitUntil([&] {
    terminal.Drain();
    return run.Exists("TOOLS.txt");
  }));
  terminal.Type("exit\n");
  const ChildEnd end = WaitForChild(shell, kHoldTimeout);
  EXPECT_FALSE(end.timed_out);
}

}  // namespace
}  // namespace listovane::testing
