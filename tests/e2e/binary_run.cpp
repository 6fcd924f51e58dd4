#include "e2e/binary_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace listovane::testing {

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::string Fixture(const std::string& name) {
  // The bundled examples serve as fixtures where they are.
  const bool example = name.rfind("examples/", 0) == 0;
  const fs::path path =
      example ? fs::path(LISTOVANE_FIXTURES).parent_path().parent_path().parent_path() / name
              : fs::path(LISTOVANE_FIXTURES) / name;
  if (!fs::exists(path)) throw std::runtime_error("missing fixture " + path.string());
  return Slurp(path);
}

BinaryRun::BinaryRun() {
  char pattern[] = "/tmp/listovane-e2e-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  env_["SOURCE_DATE_EPOCH"] = "605264700";  // 1989-03-07 09:05 UTC
  env_["TZ"] = "UTC";
  env_["LISTOVANE_PRINTER"] = (dir_ / "LPT1").string();
  env_["PATH"] = "/usr/bin:/bin";
}

BinaryRun::~BinaryRun() {
  std::error_code ignored;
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
  const fs::path in_path = dir_ / ".stdin";
  const fs::path out_path = dir_ / ".stdout";
  const fs::path err_path = dir_ / ".stderr";
  std::ofstream(in_path, std::ios::binary) << input;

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
  const std::string work = (dir_ / cwd).string();

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(in_path.c_str(), O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(work.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  RunResult result;
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  result.out = Slurp(out_path);
  result.err = Slurp(err_path);
  fs::remove(in_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return result;
}

}  // namespace listovane::testing
