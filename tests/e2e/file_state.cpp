/*
 * Turns a directory tree into a map of short text descriptions, so that two snapshots compare with
 * a plain equality test. The search for leftover temporary files filters the names of such a
 * snapshot. The remaining helpers load hand-checked expected output and fix a source's time,
 * throwing on failure so that a broken setup is not mistaken for a result.
 */
#include "e2e/file_state.h"

#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace listovane::testing {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

std::string Describe(const fs::path& path) {
  struct stat st;
  // lstat does not follow links, so a link is described itself, even when its target is missing.
  if (::lstat(path.c_str(), &st) != 0) return "gone";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  if (S_ISLNK(st.st_mode)) return "link -> " + fs::read_symlink(path).string();
  if (S_ISDIR(st.st_mode)) return std::string("dir ") + mode;
  // A FIFO must be sorted out before the bytes are read, since opening one for reading can block
  // until a writer comes.
  if (S_ISFIFO(st.st_mode)) return std::string("fifo ") + mode;
  if (!S_ISREG(st.st_mode)) return "other";
  const std::string bytes = Slurp(path);
  // std::hash is only sure to repeat its values within one execution, so compare these texts
  // inside one test process and do not store them.
  return std::string("file ") + mode + " " + std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes));
}

}  // namespace

std::map<std::string, std::string> DirectoryState(const fs::path& dir) {
  std::map<std::string, std::string> state;
  // By default the iterator does not descend into linked directories; such a link stays a single
  // entry.
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
       ++it) {
    state[it->path().lexically_relative(dir).string()] = Describe(it->path());
  }
  return state;
}

std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& [name, kind] : DirectoryState(dir)) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test on the last path component.
    if (fs::path(name).filename().string().rfind(".listovane-", 0) == 0) names.push_back(name);
  }
  return names;
}

std::string Expected(const std::string& case_name, const std::string& file) {
  const fs::path path = fs::path(LISTOVANE_FIXTURES).parent_path() / "expected" / case_name / file;
  // Slurp gives an empty string for a missing file, which would pass for an expected file that is
  // empty.
  if (!fs::exists(path)) throw std::runtime_error("missing expected file " + path.string());
  return Slurp(path);
}

void SetFileTime(const fs::path& path, time_t time) {
  const struct utimbuf times = {time, time};
  if (::utime(path.c_str(), &times) != 0) {
    throw std::runtime_error("cannot set the time of " + path.string());
  }
}

}  // namespace listovane::testing
