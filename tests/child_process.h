// Runs a program or a shell command as a child process for the tests that drive built
// programs and outside tools: its standard streams, environment and directory set, a
// deadline on every wait, and its exit code and output given back.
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

using Environment = std::map<std::string, std::string>;

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// How a started child is set up before the program runs: its standard streams (a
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

// The bytes of a file; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

// The environment of the test process itself.
Environment CurrentEnvironment();

// Starts `program` (a path) with `arguments` and exactly `environment`, from
// `directory`, and returns at once with its pid.
pid_t StartChild(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& environment, const ChildSetup& setup,
                 const std::filesystem::path& directory);

// Waits for `pid` to end, at most `timeout`; then kills it (SIGKILL) and reports
// timed_out, so that a test can never hang.
ChildEnd WaitForChild(pid_t pid, std::chrono::milliseconds timeout);

// Runs `program` to its end (at most two minutes) with `input` on standard input; its
// streams pass through files in `streams_directory`, which are removed afterwards.
RunResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                   const Environment& environment, const std::string& input,
                   const std::filesystem::path& directory,
                   const std::filesystem::path& streams_directory);

// Runs `command` with /bin/sh in the test's environment and current directory, with no
// input; its streams pass through files in `streams_directory`.
RunResult RunShellCommand(const std::string& command,
                          const std::filesystem::path& streams_directory);

// True when `tool` is found on the PATH.
bool ToolInstalled(const std::string& tool);

}  // namespace listovane::testing
