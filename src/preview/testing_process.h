// Test helper: runs a shell command and gives back its exit code and what it wrote,
// and makes scratch directories, for the tests that drive the built program and the
// poppler tools.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace listovane::preview::testing {

struct Finished {
  int exit_code = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A fresh directory under /tmp, removed with the object.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/listovane-preview-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs `command` with /bin/sh, its output streams caught in files of `scratch`.
inline Finished RunCommand(const std::string& command, const ScratchDirectory& scratch) {
  const std::string out = scratch / ".stdout";
  const std::string err = scratch / ".stderr";
  const int status = std::system((command + " >" + out + " 2>" + err + " </dev/null").c_str());
  Finished finished;
  finished.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  finished.out = Slurp(out);
  finished.err = Slurp(err);
  return finished;
}

inline bool ToolInstalled(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace listovane::preview::testing
