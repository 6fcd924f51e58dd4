// One fuzz input for the host file layer: a small tree of files, links and directories
// in a fresh directory under /tmp, and a run over it with the host file system and the
// host printer (names looked up without regard to case, links followed, outputs under
// temporary names, one file one role). Afterwards the tree is checked: no temporary
// file is left; a failed run changed nothing; a run that ended changed no file it read
// and no link. Shared by the fuzz target and by the test that replays its seeds.
//
// Layout: a 6-byte head, then 3 bytes per entry, then the keyboard bytes (the rest, less
// every "/", "\" and ".", so that no answer names a place outside the directory).
//   0  flags: 0x03 how many parameters (0: the questions are asked; 1: the source;
//      2: and the printer; 3: and the copy mode and the global flag)
//   1  printer choice, a signed byte taken modulo 10
//   2  copy mode, modulo 5
//   3  the printer's name, 4  the source's name (both indexes into kNames)
//   5  how many entries (modulo 9)
// An entry: a name (index), a kind (0 file, 1 symbolic link, 2 directory, 3 hard link)
// and a value: for a file which bytes (kContents), for a link which name it names.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/host.h"
#include "platform/host_files.h"
#include "platform/io_error.h"
#include "platform/keyboard.h"
#include "platform/run_files.h"
#include "run/run.h"

namespace listovane::fuzzing {

namespace fs = std::filesystem;

constexpr size_t kHostHeadSize = 6;
constexpr size_t kEntrySize = 3;
constexpr size_t kMaxEntries = 9;

// Every name lies inside the run's directory, so no run can reach outside it.
constexpr std::string_view kNames[] = {
    "CALC.PAS", "calc.pas", "CALC.txt",     "CALC.pxs",     "CMDprnt7.lst", "cmdprnt7.LST", "LPT1",
    "PRN",      "sub",      "sub/CALC.PAS", "sub/CALC.txt", "sub/CALC.pxs", "CALC.TXT",     "x",
};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

inline std::string NameAt(uint8_t index) { return std::string(kNames[index % kNameCount]); }

inline std::string Contents(uint8_t index) {
  switch (index % 4) {
    case 0:
      return "PROGRAM Calc;\r\nVAR\r\n  Total: integer;\r\nPROCEDURE Add; { sum }\r\nbegin\r\n"
             "  Total := Total + 1; (* more *)\r\nend;\r\n{main program}\r\nbegin\r\n  Add;\r\n"
             "end.\r\n";
    case 1: {
      std::string many = "UNIT Many;\r\n";
      for (int i = 1; i <= 21; ++i) many += "PROCEDURE R" + std::to_string(i) + ";\r\n";
      return many;
    }
    case 2:
      return "#27M\r\n#27#15\r\n#27P#18\r\n#27E\r\n#27F\r\n#274\r\n#275\r\n#27G\r\n#27H\r\n"
             "#09\r\n#14\r\n#27G\r\n#27P\r\n#27@\r\n#27D#70#00\r\n";
    default:
      return "earlier bytes\r\n";
  }
}

// A description of every entry below `dir`: kind, and bytes or a link's target.
inline std::map<std::string, std::string> TreeState(const fs::path& dir) {
  std::map<std::string, std::string> state;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(dir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().lexically_relative(dir).string();
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      state[name] = "link " + fs::read_symlink(it->path(), error).string();
    } else if (S_ISDIR(st.st_mode)) {
      state[name] = "dir";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      state[name] = "file " + std::to_string(st.st_mode & 07777) + " " +
                    std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return state;
}

// The host file system, noting the resolved path of every file it opened for reading.
class WatchedFiles : public HostFileSystem {
 public:
  explicit WatchedFiles(RunFiles& run_files) : HostFileSystem({}, run_files) {}
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                         AccessFailure& failure) override {
    auto source = HostFileSystem::DoOpenRead(name, role, failure);
    if (source) {
      const auto path = ResolveCaseInsensitive(name);
      std::error_code error;
      if (path) read.insert(fs::weakly_canonical(*path, error).string());
    }
    return source;
  }
  std::set<std::string> read;
};

struct HostCase {
  std::vector<std::string> arguments;
  std::string printer;
  std::vector<std::array<uint8_t, kEntrySize>> entries;
  std::string keyboard;
};

inline HostCase DecodeHostInput(const uint8_t* data, size_t size) {
  HostCase host_case;
  uint8_t head[kHostHeadSize] = {};
  for (size_t i = 0; i < kHostHeadSize && i < size; ++i) head[i] = data[i];
  size_t at = kHostHeadSize;
  const size_t entries = head[5] % kMaxEntries;
  for (size_t e = 0; e < entries && at + kEntrySize <= size; ++e, at += kEntrySize) {
    host_case.entries.push_back({data[at], data[at + 1], data[at + 2]});
  }
  // Typed names and directories stay inside the run's directory: no "/", "\\" or ".".
  for (; at < size; ++at) {
    const char key = static_cast<char>(data[at]);
    if (key != '/' && key != '\\' && key != '.') host_case.keyboard.push_back(key);
  }
  const int parameters = head[0] & 0x03;
  if (parameters >= 1) host_case.arguments.push_back("/" + NameAt(head[4]));
  if (parameters >= 2) {
    host_case.arguments.push_back("/" + std::to_string(static_cast<int8_t>(head[1]) % 10));
  }
  if (parameters >= 3) {
    host_case.arguments.push_back("/" + std::to_string(head[2] % 5));
    host_case.arguments.push_back("/1");
  }
  host_case.printer = NameAt(head[3]);
  return host_case;
}

// Builds the tree in `dir`; an entry that cannot be made (its directory is a file) is left out.
inline void BuildTree(const fs::path& dir, const HostCase& host_case) {
  std::error_code error;
  for (const auto& entry : host_case.entries) {
    const fs::path path = dir / NameAt(entry[0]);
    if (fs::symlink_status(path, error).type() != fs::file_type::not_found) continue;
    fs::create_directories(path.parent_path(), error);
    switch (entry[1] % 4) {
      case 0:
        std::ofstream(path, std::ios::binary) << Contents(entry[2]);
        break;
      case 1: {
        // Relative to the link's own directory, still inside `dir`.
        const fs::path target = (dir / NameAt(entry[2])).lexically_relative(path.parent_path());
        fs::create_symlink(target, path, error);
        break;
      }
      case 2:
        fs::create_directory(path, error);
        break;
      default:
        fs::create_hard_link(dir / NameAt(entry[2]), path, error);
        break;
    }
  }
}

// What the run broke, or "" when the tree is as it must be.
inline std::string CheckTree(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after, bool failed,
                             const std::set<std::string>& read, const fs::path& dir) {
  for (const auto& [name, kind] : after) {
    if (fs::path(name).filename().string().rfind(".listovane-", 0) == 0) {
      return "temporary file left: " + name;
    }
  }
  if (failed) return before == after ? "" : "a failed run changed the tree";
  for (const auto& [name, kind] : before) {
    const auto now = after.find(name);
    if (kind.rfind("link ", 0) == 0 && (now == after.end() || now->second != kind)) {
      return "link changed: " + name;
    }
    if (now == after.end()) return "entry gone: " + name;
    std::error_code error;
    const std::string resolved = fs::weakly_canonical(dir / name, error).string();
    if (read.count(resolved) && now->second != kind) return "a file read was written: " + name;
  }
  return "";
}

// Runs one case in a fresh directory and returns what it broke ("" for nothing).
inline std::string RunHostCase(const HostCase& host_case) {
  char pattern[] = "/tmp/listovane-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) return "";
  const fs::path dir = fs::canonical(pattern);
  BuildTree(dir, host_case);
  const auto before = TreeState(dir);
  const fs::path start = fs::current_path();
  fs::current_path(dir);

  bool failed = false;
  std::set<std::string> read;
  {
    MemoryConsole console;
    ScriptedKeyboard keyboard(host_case.keyboard);
    FixedClock clock(DateTime{1989, 3, 7, 9, 5});
    RunFiles run_files;
    WatchedFiles files(run_files);
    HostSettings settings;
    settings.printer_path = (dir / host_case.printer).string();
    const auto printer = MakePrinter(settings, run_files);
    try {
      Run(Platform{console, keyboard, files, clock, *printer, host_case.arguments});
    } catch (const IoError&) {
      failed = true;
    }
    read = files.read;
  }
  fs::current_path(start);
  std::string broken = CheckTree(before, TreeState(dir), failed, read, dir);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return broken;
}

}  // namespace listovane::fuzzing
