// Runs the built listovane binary in a fresh temporary directory, with the printer,
// clock and time zone settings fixed, and gives back its console text, exit code and
// the files it wrote.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace listovane::testing {

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output: the console
  std::string err;  // standard error: error reports
};

// How a started child is set up before the binary runs: its standard streams (a
// descriptor of the caller's, or kClosed), a session of its own, a file size limit.
struct ChildSetup {
  static constexpr int kClosed = -1;
  int in = kClosed;
  int out = kClosed;
  int err = kClosed;
  bool new_session = false;
  // With a new session: standard input, a terminal, becomes its controlling terminal,
  // and the run the terminal's foreground process group.
  bool controlling_terminal = false;
  // Writes past this many bytes fail with EFBIG (SIGXFSZ is ignored): a full disk.
  std::optional<rlim_t> file_size_limit;
  // With the limit, SIGXFSZ is left at its default action instead, as after `ulimit -f`
  // in a shell: a write past it would end a program that does not ignore it.
  bool file_size_signal_default = false;
  // Runs as this user and group instead (the test must run as root).
  std::optional<uid_t> user;
};

// How a child ended: an exit code or a signal, or neither when it had to be killed
// because it did not end in time.
struct ChildEnd {
  std::optional<int> exit_code;
  std::optional<int> signal;
  bool timed_out = false;
};

// Waits for `pid` to end, at most `timeout`; then kills it (SIGKILL) and reports
// timed_out, so that a test can never hang.
ChildEnd WaitForChild(pid_t pid, std::chrono::milliseconds timeout);

class BinaryRun {
 public:
  BinaryRun();
  ~BinaryRun();

  const std::filesystem::path& dir() const { return dir_; }
  // Writes a file below the run's directory (parents created).
  void Write(const std::string& relative, const std::string& bytes) const;
  // The bytes of a file below the run's directory; empty when it does not exist.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  // Copies a fixture of tests/e2e/fixtures into the run's directory.
  void AddFixture(const std::string& fixture, const std::string& as) const;

  // Settings for the child; the printer is "LPT1" in the run directory unless changed.
  void SetEnv(const std::string& name, const std::string& value) { env_[name] = value; }
  void UnsetEnv(const std::string& name) { env_.erase(name); }

  // Runs the binary with `arguments` and `input` on standard input, from `cwd`
  // (relative to the run's directory).
  RunResult Run(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::string& cwd = ".") const;
  // The same for another program, named by its path, with the same settings.
  RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& input = "", const std::string& cwd = ".") const;

  // Starts the binary with `arguments` from `cwd` and returns at once with its pid.
  pid_t Start(const std::vector<std::string>& arguments, const ChildSetup& setup,
              const std::string& cwd = ".") const;
  // The same for another program, named by its path.
  pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const ChildSetup& setup, const std::string& cwd = ".") const;

 private:
  std::filesystem::path dir_;
  std::map<std::string, std::string> env_;
};

// The bytes of a fixture file of tests/e2e/fixtures, or of "examples/NAME" of the
// repository.
std::string Fixture(const std::string& name);

}  // namespace listovane::testing
