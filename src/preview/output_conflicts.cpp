// Names compared by the file they stand for, through stat(2).
#include "preview/output_conflicts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace listovane::preview {

namespace {

// A regular file by device and inode, or a name not yet taken by its directory's
// device and inode and the name within it.
struct FileKey {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // a file that does not exist: its name in the directory
  bool operator==(const FileKey&) const = default;
};

std::optional<FileKey> KeyOfStat(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return FileKey{true, status.st_dev, status.st_ino, ""};
}

// The key of `path`, or of the file open on `standard` for "-"; none for what can
// be shared harmlessly (a device, a pipe, a terminal) or cannot be looked at.
std::optional<FileKey> KeyOf(const std::string& path, int standard) {
  struct stat status {};
  if (path == kStandardStream) {
    if (fstat(standard, &status) != 0) return std::nullopt;
    return KeyOfStat(status);
  }
  if (stat(path.c_str(), &status) == 0) return KeyOfStat(status);
  if (errno != ENOENT) return std::nullopt;
  const size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (stat(directory.c_str(), &status) != 0) return FileKey{false, 0, 0, path};
  return FileKey{false, status.st_dev, status.st_ino, name};
}

struct Output {
  std::string label;  // as the command line gave it
  std::string path;   // "-": standard output
};

std::vector<Output> OutputsOf(const Options& options) {
  std::vector<Output> outputs;
  const auto add = [&](const std::string& option, const std::string& path) {
    const std::string shown = path == kStandardStream ? "- (standard output)" : path;
    outputs.push_back({option + " " + shown, path});
  };
  if (!options.html.empty()) add("--html", options.html);
  if (!options.pdf.empty()) add("--pdf", options.pdf);
  if (options.ansi) outputs.push_back({"--ansi (standard output)", kStandardStream});
  return outputs;
}

}  // namespace

std::string OutputConflict(const Options& options, const std::string& input) {
  const std::vector<Output> outputs = OutputsOf(options);
  // An input that does not exist is reported when it is read.
  std::optional<FileKey> input_key = KeyOf(input, STDIN_FILENO);
  if (input_key && !input_key->exists) input_key.reset();
  const std::string input_shown = input == kStandardStream ? "standard input" : input;
  for (const Output& output : outputs) {
    if (input_key && KeyOf(output.path, STDOUT_FILENO) == input_key) {
      return output.label + " would write over the input " + input_shown;
    }
  }
  for (size_t i = 0; i < outputs.size(); ++i) {
    for (size_t j = i + 1; j < outputs.size(); ++j) {
      const Output& first = outputs[i];
      const Output& second = outputs[j];
      if (first.path == kStandardStream && second.path == kStandardStream) {
        return first.label + " and " + second.label + " cannot both be written";
      }
      const std::optional<FileKey> key = KeyOf(first.path, STDOUT_FILENO);
      if (key && KeyOf(second.path, STDOUT_FILENO) == key) {
        return first.label + " and " + second.label + " name the same file";
      }
    }
  }
  return "";
}

}  // namespace listovane::preview
