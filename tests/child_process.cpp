/*
 * Starts programs with fork and execve and waits for them against a deadline. RunChild puts the
 * input in a file, opens it and two output files as the child's streams, passes the pid from
 * StartChild to WaitForChild and reads the outputs back with Slurp. RunShellCommand is RunChild
 * around /bin/sh. A pid from StartChild has to be waited for, or the ended child stays a zombie.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace listovane::testing {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Environment CurrentEnvironment() {
  Environment environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const size_t equals = text.find('=');
    // Splits at the first equals sign, so "A=b=c" gives the name A with the value "b=c"; an entry
    // without one is skipped.
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return environment;
}

pid_t StartChild(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& environment, const ChildSetup& setup,
                 const fs::path& directory) {
  std::vector<std::string> env_text;
  for (const auto& [name, value] : environment) env_text.push_back(name + "=" + value);
  // The pointers are taken once env_text is complete, since a later push_back could move its
  // strings. All of this comes before fork, because allocating in the child of a threaded process
  // can deadlock.
  std::vector<char*> envp;
  for (auto& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string work = directory.string();

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Moved above the standard descriptors first, so that dup2 cannot overwrite one
    // that is still to be placed.
    int fds[3] = {setup.in, setup.out, setup.err};
    for (int& fd : fds) {
      if (fd >= 0) fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    }
    // A descriptor made by dup2 is not close-on-exec, so 0 to 2 survive execve while the copies
    // from 10 up close.
    for (int target = 0; target < 3; ++target) {
      if (fds[target] >= 0) {
        ::dup2(fds[target], target);
      } else {
        ::close(target);
      }
    }
    if (setup.new_session) {
      ::setsid();
      // Only a session leader can take a controlling terminal, so this follows setsid.
      if (setup.controlling_terminal) ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    }
    if (setup.file_size_limit) {
      const rlimit limit{*setup.file_size_limit, *setup.file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, setup.file_size_signal_default ? SIG_DFL : SIG_IGN);
    }
    if (setup.user) {
      // The groups go first: after setuid the process lacks the privilege to change them.
      if (::setgroups(0, nullptr) != 0 || ::setgid(*setup.user) != 0 ||
          ::setuid(*setup.user) != 0) {
        ::_exit(125);
      }
    }
    // The test's own handlers, ignored signals and mask are not the program's.
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
      ::signal(signal_number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Comes after the change of user, so that user's permissions decide. The codes 125, 126 and
    // 127 tell a failed user change, chdir and execve apart; _exit skips the exit handlers and
    // stream buffers copied from the parent.
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

ChildEnd WaitForChild(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  ChildEnd end;
  int status = 0;
  for (;;) {
    // Asked before the deadline is checked, so a child that has already ended is reported as such
    // even with a zero timeout.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return end;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      end.timed_out = true;
      return end;
    }
    ::usleep(2000);
  }
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

RunResult RunChild(const std::string& program, const std::vector<std::string>& arguments,
                   const Environment& environment, const std::string& input,
                   const fs::path& directory, const fs::path& streams_directory) {
  const fs::path in_path = streams_directory / ".stdin";
  const fs::path out_path = streams_directory / ".stdout";
  const fs::path err_path = streams_directory / ".stderr";
  // The temporary stream closes at the end of this statement, so the input is written out before
  // the file is opened for reading.
  std::ofstream(in_path, std::ios::binary) << input;
  ChildSetup setup;
  setup.in = ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
  setup.out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  setup.err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  RunResult result;
  if (setup.in >= 0 && setup.out >= 0 && setup.err >= 0) {
    const ChildEnd end = WaitForChild(StartChild(program, arguments, environment, setup, directory),
                                      std::chrono::minutes(2));
    // A child ended by a signal or the deadline has no exit code and gives -1, the same value as
    // when a stream cannot be opened.
    result.exit_code = end.exit_code.value_or(-1);
  }
  for (const int fd : {setup.in, setup.out, setup.err}) {
    if (fd >= 0) ::close(fd);
  }
  result.out = Slurp(out_path);
  result.err = Slurp(err_path);
  fs::remove(in_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return result;
}

RunResult RunShellCommand(const std::string& command, const fs::path& streams_directory) {
  return RunChild("/bin/sh", {"-c", command}, CurrentEnvironment(), "", fs::current_path(),
                  streams_directory);
}

bool ToolInstalled(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace listovane::testing
