/*
 * Runs a cupsd and the CUPS client tools as child processes, all sharing the one directory given
 * to the constructor. Construction looks for the tools, writes the two configuration files, starts
 * the daemon and polls its socket until a connection succeeds; a failure on the way leaves its
 * reason in why_not_ and pid_ at -1. After that, queue set-up and job queries go through Tool,
 * which spawns one program with CUPS_SERVER pointing at the socket, waits for it up to a deadline
 * and reads back its output file. That file has one fixed name, so calls on one object must not
 * overlap.
 */
#include "e2e/private_cups.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "child_process.h"

extern char** environ;

namespace listovane::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(50);

// The device of the test queues: "testfile:/path" copies the job into /path. CUPS runs
// a backend that only its owner may execute as root, so it can write into the test's
// private directory.
constexpr const char* kBackend = R"(#!/bin/sh
# Copies a job into the file that the device URI names (testfile:/path).
if [ $# -eq 0 ]; then echo 'direct testfile "Unknown" "Test file"'; exit 0; fi
out="${DEVICE_URI#testfile:}"
if [ -n "$6" ]; then exec cat "$6" > "$out"; else exec cat > "$out"; fi
)";

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The path of a program in the system directories; empty when there is none.
std::string FindProgram(const std::string& name) {
  for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    const fs::path path = fs::path(dir) / name;
    if (::access(path.c_str(), X_OK) == 0) return path.string();
  }
  return "";
}

// Starts `argv` with its output in `output`, CUPS_SERVER set to `server` and, so that
// it never outlives the test, SIGTERM sent to it when the test process ends.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& output,
            const std::string& server) {
  // An inherited CUPS_SERVER is left out below, so the child finds one value only. The strings and
  // pointer arrays are all built before the fork, which leaves little but system calls to the
  // child.
  std::vector<std::string> env_text = {"CUPS_SERVER=" + server};
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, "CUPS_SERVER=", 12) != 0) env_text.push_back(*entry);
  }
  std::vector<char*> envp;
  // The pointers lead into the strings of env_text, so it must be complete before the first is
  // taken and stay unchanged until execve.
  for (auto& entry : env_text) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> arg_pointers;
  for (auto& arg : args) arg_pointers.push_back(arg.data());
  arg_pointers.push_back(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended between fork and prctl sends no signal any more; a changed parent id
    // reveals that case.
    if (::getppid() != parent) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve(arg_pointers[0], arg_pointers.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Waits for `pid` until `deadline`; its exit code, or -1 when it was still running
// (it is then killed) or did not exit normally.
int WaitUntil(pid_t pid, Clock::time_point deadline) {
  // The child is polled before the clock is read, so one that has ended yields its own exit code
  // even when the deadline has passed.
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // waitpid fails when there is no such child, for instance one already reaped; nothing is left
    // to kill then.
    if (ended < 0) return -1;
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// Connecting proves more than the socket file's existence: the file can be there while nobody
// listens on it.
bool Accepts(const std::string& socket_path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating null needs a byte too: with the 108 bytes of Linux the longest path that fits
  // has 107 characters.
  if (socket_path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

PrivateCups::PrivateCups(fs::path dir) : dir_(std::move(dir)) {
  for (const char* tool : {"cupsd", "lpadmin", "lpstat", "lp"}) {
    // The first missing tool ends the set-up before anything is written, and Tool must not be
    // expected to work on such an object.
    if (FindProgram(tool).empty()) {
      why_not_ = std::string("CUPS is not installed: no ") + tool +
                 " (Debian packages cups and cups-client)";
      return;
    }
  }
  WriteConfiguration();
  if (!Start()) {
    why_not_ = "the test's own cupsd did not start: " + Slurp(dir_ / "cupsd.out") +
               Slurp(dir_ / "log" / "error_log");
  }
}

PrivateCups::~PrivateCups() {
  // A failed start has already reaped its child and reset pid_, so no signal goes to a process id
  // that may since belong to another process.
  if (!running()) return;
  ::kill(pid_, SIGTERM);
  WaitUntil(pid_, Clock::now() + kStopLimit);
}

void PrivateCups::WriteConfiguration() const {
  const std::string root = dir_.string();
  for (const char* sub : {"spool", "tmp", "cache", "state", "log", "bin/backend"}) {
    fs::create_directories(dir_ / sub);
  }
  // Everything the daemon needs but the test queues' backend comes from the system.
  for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
    // With the error code overload a link that cannot be made, such as one that already exists,
    // does not throw.
    std::error_code ignored;
    fs::create_directory_symlink(fs::path("/usr/lib/cups") / sub, dir_ / "bin" / sub, ignored);
  }
  WriteFile(dir_ / "bin/backend/testfile", kBackend);
  fs::permissions(dir_ / "bin/backend/testfile", fs::perms::owner_all);
  // Only the socket, no browsing, every operation allowed to whoever reaches it.
  WriteFile(dir_ / "cupsd.conf",
            "Listen " + socket() +
                "\n"
                "Browsing No\n"
                "LogLevel info\n"
                "DefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                "  </Limit>\n</Policy>\n");
  // Nothing outside the directory is written: spool, state, logs, printcap.
  const std::pair<const char*, std::string> files[] = {
      {"ServerRoot", root},
      {"ServerBin", root + "/bin"},
      {"RequestRoot", root + "/spool"},
      {"TempDir", root + "/tmp"},
      {"CacheDir", root + "/cache"},
      {"StateDir", root + "/state"},
      {"ErrorLog", root + "/log/error_log"},
      {"AccessLog", root + "/log/access_log"},
      {"PageLog", root + "/log/page_log"},
      {"Printcap", root + "/printcap"},
      {"Sandboxing", "Relaxed"},
  };
  std::string text;
  for (const auto& [directive, value] : files) text += std::string(directive) + " " + value + "\n";
  WriteFile(dir_ / "cups-files.conf", text);
}

bool PrivateCups::Start() {
  // With -f cupsd stays in the foreground, so pid_ is the daemon itself and not a launcher that
  // exits at once.
  pid_ = Spawn({FindProgram("cupsd"), "-f", "-c", (dir_ / "cupsd.conf").string(), "-s",
                (dir_ / "cups-files.conf").string()},
               dir_ / "cupsd.out", socket());
  if (pid_ < 0) return false;
  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    // A daemon that gives up early, say over its configuration, is noticed at the next poll
    // instead of after the full start limit. This call also reaps it, hence the reset of pid_.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    if (Accepts(socket())) return true;
    std::this_thread::sleep_for(kPoll);
  }
  ::kill(pid_, SIGKILL);
  WaitUntil(pid_, Clock::now() + kStopLimit);
  pid_ = -1;
  return false;
}

ToolRun PrivateCups::Tool(const std::vector<std::string>& arguments,
                          std::chrono::seconds limit) const {
  // The first argument is the bare tool name and must be present; it is replaced by the full path
  // because execve does not search PATH.
  std::vector<std::string> argv = arguments;
  argv[0] = FindProgram(argv[0]);
  ToolRun run;
  if (argv[0].empty()) return run;
  const fs::path output = dir_ / "tool.out";
  const pid_t pid = Spawn(argv, output, socket());
  if (pid < 0) return run;
  run.exit_code = WaitUntil(pid, Clock::now() + limit);
  // Spawn truncates the file at each start, so this holds the output of this run alone. After a
  // timeout it is whatever the tool had written until it was killed.
  run.output = Slurp(output);
  return run;
}

ToolRun PrivateCups::AddRawQueue(const std::string& queue, const fs::path& device_file) const {
  return Tool({"lpadmin", "-p", queue, "-E", "-v", "testfile:" + device_file.string()});
}

bool PrivateCups::WaitUntilIdle(std::chrono::seconds limit) const {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    const ToolRun pending = Tool({"lpstat", "-o"});
    // Error messages land in the same output, so a failing lpstat never passes for an empty queue.
    // With a limit of zero lpstat is not run at all and the result is false.
    if (pending.exit_code == 0 && pending.output.empty()) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

std::vector<std::string> PrivateCups::EndedJobs() const {
  std::istringstream lines(Tool({"lpstat", "-W", "completed", "-o"}).output);
  std::vector<std::string> jobs;
  for (std::string line; std::getline(lines, line);) {
    // The job id is the text before the first blank: "raw-12 user 1024" gives "raw-12". A line
    // without a blank is kept whole, since find then returns npos.
    jobs.push_back(line.substr(0, line.find(' ')));
  }
  return jobs;
}

std::string PrivateCups::Log() const { return Slurp(dir_ / "log" / "error_log"); }

}  // namespace listovane::testing
