// What a directory holds, entry by entry, so that a test can show that a run changed
// nothing of it (no byte, no mode, no link, no file left behind); and the expected
// files of tests/e2e/expected that were checked by hand.
#pragma once

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace listovane::testing {

// The bytes of a file; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

// Every entry below `dir` (relative name -> kind, mode, size and a hash of the bytes,
// or a link's target), directories included.
std::map<std::string, std::string> DirectoryState(const std::filesystem::path& dir);

// The names below `dir` that the program gives its temporary files.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& dir);

// The bytes of tests/e2e/expected/CASE/FILE.
std::string Expected(const std::string& case_name, const std::string& file);

// Sets a file's modification time, as the expected listings' heading shows it.
void SetFileTime(const std::filesystem::path& path, time_t time);

// The modification time the expected listings were made with: 1988-12-24 17:30 UTC.
constexpr time_t kExpectedFileTime = 598987800;

}  // namespace listovane::testing
