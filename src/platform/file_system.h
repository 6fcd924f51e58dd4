// Files and directories as the run sees them: source and command files opened for
// reading, listing and copy files created, the current directory changed and read.
// Names are looked up exactly first, then without regard to letter case.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sink.h"
#include "platform/text_reader.h"

namespace listovane {

// What a file is to the run. The outputs (printer, listing file, copy file, and the PDF
// of the Linux command line) are each a file of their own, none of them a file the run
// reads (source, printer command file).
// kPreview: an output file of listovane-preview.
enum class FileRole { kSource, kCommandFile, kPrinter, kListing, kCopy, kPdf, kPreview };

// "source file", "printer command file", "printer", "listing file", "copy file", "PDF",
// "preview".
std::string_view RoleName(FileRole role);

// Drive letters (upper case) mapped to host directories.
using DriveMap = std::map<char, std::string>;

// The host's limits: a longer name or path cannot be opened.
constexpr size_t kMaxNameBytes = 255;   // one component of a path
constexpr size_t kMaxPathBytes = 4095;  // a whole path

// Why a file could not be opened or a directory entered: the absolute host path that
// was tried (links not resolved) and the reason, as the error report shows them.
struct AccessFailure {
  std::string path;
  std::string reason;
};

class FileSystem {
 public:
  explicit FileSystem(DriveMap drives) : drives_(std::move(drives)) {}
  virtual ~FileSystem() = default;

  // Opens a regular file for reading, a relative name from the current directory;
  // empty when it is missing, is a directory, a pipe or a device, cannot be read, or
  // exceeds the host's limits, and then `failure` says why. Throws IoError when it is
  // an output of the run.
  std::unique_ptr<ByteSource> OpenRead(const std::string& name, FileRole role,
                                       AccessFailure& failure);
  std::unique_ptr<ByteSource> OpenRead(const std::string& name, FileRole role);
  // Whether `name` (a relative one from the current directory) names a regular file
  // that could be opened, found as OpenRead finds it; nothing is opened or recorded.
  virtual bool NamesFile(const std::string& name) = 0;
  // Creates a file in the current directory that replaces one of that name when it is
  // committed (see TextSink). Throws IoError, also when it is another file of the run.
  virtual std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) = 0;
  // Makes a host path the current directory; "\" in it is an ordinary character. False
  // when it cannot be entered, and then `failure` says why.
  bool EnterDirectory(const std::string& path, AccessFailure& failure);
  bool EnterDirectory(const std::string& path);
  // The current directory as a whole host path, links not resolved.
  virtual std::string CurrentDirectory() = 0;

  // The host path that a directory text names: "\" becomes "/", a leading drive letter
  // and ":" is replaced by the drive's directory (its root; "C:\SRC" and "C:SRC" are
  // both its SRC). Empty when the text names a drive that has no mapping.
  std::optional<std::string> HostDirectory(std::string_view text) const;
  // Makes a directory text current (see HostDirectory). False when it cannot be entered.
  bool ChangeDirectory(std::string_view text);

  // `path` made absolute from the current directory, without "." components or
  // doubled "/"; links are not resolved.
  std::string AbsolutePath(std::string_view path);

 protected:
  virtual std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                                 AccessFailure& failure) = 0;
  virtual bool DoEnterDirectory(const std::string& path, AccessFailure& failure) = 0;
  // Whether `path` is the directory the run started in, which is entered whatever its
  // length (the host's limits apply to paths as they are given).
  virtual bool IsStartDirectory(const std::string& /*path*/) const { return false; }

 private:
  DriveMap drives_;
};

// A text that names a directory from the root or on a drive ("/", "\" or a letter and
// ":" first), not from the current directory.
bool IsRootedDirectoryText(std::string_view text);

// Whether every component of `path` and the whole path lie within the host's limits.
bool FitsHostLimits(std::string_view path);

}  // namespace listovane
