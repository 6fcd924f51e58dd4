#include "e2e/binary_run.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "e2e/file_state.h"

namespace listovane::testing {

namespace fs = std::filesystem;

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
                                const std::vector<std::string>& arguments, const std::string& input,
                                const std::string& cwd) const {
  return RunChild(program, arguments, env_, input, dir_ / cwd, dir_);
}

pid_t BinaryRun::Start(const std::vector<std::string>& arguments, const ChildSetup& setup,
                       const std::string& cwd) const {
  return StartProgram(LISTOVANE_BINARY, arguments, setup, cwd);
}

pid_t BinaryRun::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const ChildSetup& setup, const std::string& cwd) const {
  return StartChild(program, arguments, env_, setup, dir_ / cwd);
}

}  // namespace listovane::testing
