/*
 * Runs the program under test in a temporary directory of its own, with an environment made up for
 * it. The constructor makes the directory and fills env_, a test puts files in with Write or
 * AddFixture, runs the program and looks at what it left with Read or Exists, and the destructor
 * removes the directory. Run goes through RunProgram, which passes the streams through files and
 * waits; Start only forks and returns the pid, so its caller has to wait for the child before the
 * directory goes.
 */
#include "e2e/binary_run.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "e2e/file_state.h"

namespace listovane::testing {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
  // The bundled examples serve as fixtures where they are.
  const bool example = name.rfind("examples/", 0) == 0;
  // Three parent_path() steps lead from the fixtures to the directory that holds examples: with
  // fixtures in /r/a/b/c, "examples/x" is /r/examples/x. A trailing slash in LISTOVANE_FIXTURES
  // would use up one of the steps.
  const fs::path path =
      example ? fs::path(LISTOVANE_FIXTURES).parent_path().parent_path().parent_path() / name
              : fs::path(LISTOVANE_FIXTURES) / name;
  // Without this check a mistyped name would pass as an empty fixture, because Slurp gives an
  // empty string for a file it cannot read.
  if (!fs::exists(path)) throw std::runtime_error("missing fixture " + path.string());
  return Slurp(path);
}

BinaryRun::BinaryRun() {
  // A writable array, because mkdtemp puts the name it chose in place of the X's.
  char pattern[] = "/tmp/listovane-e2e-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // Nothing is copied here from the test's own environment, so the time, the zone and the PATH do
  // not vary with the machine or the user who runs the tests.
  env_["SOURCE_DATE_EPOCH"] = "605264700";  // 1989-03-07 09:05 UTC
  env_["TZ"] = "UTC";
  env_["LISTOVANE_PRINTER"] = (dir_ / "LPT1").string();
  env_["PATH"] = "/usr/bin:/bin";
}

BinaryRun::~BinaryRun() {
  std::error_code ignored;
  // A test may have taken away the rights to the directory, and remove_all could then not empty
  // it. Errors go to `ignored`, as an exception leaving a destructor would end the test process.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir_, ignored);
}

void BinaryRun::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = dir_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string BinaryRun::Read(const std::string& relative) const { return Slurp(dir_ / relative); }

bool BinaryRun::Exists(const std::string& relative) const { return fs::exists(dir_ / relative); }

void BinaryRun::AddFixture(const std::string& fixture, const std::string& as) const {
  Write(as, Fixture(fixture));
}

RunResult BinaryRun::Run(const std::vector<std::string>& arguments, const std::string& input,
                         const std::string& cwd) const {
  return RunProgram(LISTOVANE_BINARY, arguments, input, cwd);
}

RunResult BinaryRun::RunProgram(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const std::string& input, const std::string& cwd) const {
  // These files lie in the directory the program works with, so it can see them while it runs;
  // they are removed before a test looks at the results.
  const fs::path in_path = dir_ / ".stdin";
  const fs::path out_path = dir_ / ".stdout";
  const fs::path err_path = dir_ / ".stderr";
  std::ofstream(in_path, std::ios::binary) << input;
  ChildSetup setup;
  setup.in = ::open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
  setup.out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  setup.err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  RunResult result;
  // When a stream file cannot be opened the program is not started, and exit_code keeps its
  // initial -1.
  if (setup.in >= 0 && setup.out >= 0 && setup.err >= 0) {
    const ChildEnd end =
        WaitForChild(StartProgram(program, arguments, setup, cwd), std::chrono::minutes(2));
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

pid_t BinaryRun::Start(const std::vector<std::string>& arguments, const ChildSetup& setup,
                       const std::string& cwd) const {
  return StartProgram(LISTOVANE_BINARY, arguments, setup, cwd);
}

pid_t BinaryRun::StartProgram(const std::string& program,
                              const std::vector<std::string>& arguments,
                              const ChildSetup& setup, const std::string& cwd) const {
  std::vector<std::string> env_text;
  for (const auto& [name, value] : env_) env_text.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // `cwd` is taken relative to the temporary directory; an empty one means that directory itself.
  const std::string work = (dir_ / cwd).string();

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Moved above the standard descriptors first, so that dup2 cannot overwrite one
    // that is still to be placed.
    int fds[3] = {setup.in, setup.out, setup.err};
    // For example, with in = 5 and out = 0, placing 5 on 0 directly would lose the file meant for
    // standard output; duplicated to 10 or above, both are still there.
    for (int& fd : fds) {
      if (fd >= 0) fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    }
    for (int target = 0; target < 3; ++target) {
      if (fds[target] >= 0) {
        ::dup2(fds[target], target);
      } else {
        ::close(target);
      }
    }
    if (setup.new_session) {
      ::setsid();
      if (setup.controlling_terminal) ::ioctl(STDIN_FILENO, TIOCSCTTY, 0);
    }
    if (setup.file_size_limit) {
      // Soft and hard limit are the same, so a program without privileges cannot raise it again.
      // Both the limit and an ignored SIGXFSZ carry over through execve.
      const rlimit limit{*setup.file_size_limit, *setup.file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, setup.file_size_signal_default ? SIG_DFL : SIG_IGN);
    }
    if (setup.user) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(*setup.user) != 0 ||
          ::setuid(*setup.user) != 0) {
        ::_exit(125);
      }
    }
    // The test's own handlers, ignored signals and mask are not the program's.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
    // execve keeps the signal mask, so a signal blocked in the test would stay blocked in the
    // program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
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
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    // waitpid fails when `pid` is not a child still to be waited for; the result then has no exit
    // code, no signal and no timeout.
    if (done < 0) return end;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      end.timed_out = true;
      return end;
    }
    ::usleep(2000);
  }
  // Without WUNTRACED waitpid does not report stopped children, so just one of these two holds.
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

}  // namespace listovane::testing
