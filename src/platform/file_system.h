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

// What a file is to the run. The outputs (printer, listing file, copy file) are each a
// file of their own, none of them a file the run reads (source, printer command file).
enum class FileRole { kSource, kCommandFile, kPrinter, kListing, kCopy };

// "source file", "printer command file", "printer", "listing file", "copy file".
std::string_view RoleName(FileRole role);

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a regular file for reading; empty when it is missing, is a directory, a pipe
  // or a device, or cannot be read. Throws IoError when it is an output of the run.
  virtual std::unique_ptr<ByteSource> OpenRead(const std::string& name, FileRole role) = 0;
  // Creates a file in the current directory that replaces one of that name when it is
  // committed (see TextSink). Throws IoError, also when it is another file of the run.
  virtual std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) = 0;
  // Makes a directory text current: "\" is read as "/", a leading drive letter and ":"
  // names a mapped drive. False when it cannot be entered.
  virtual bool ChangeDirectory(std::string_view text) = 0;
  // The current directory as a whole host path.
  virtual std::string CurrentDirectory() = 0;
};

// Drive letters (upper case) mapped to host directories.
using DriveMap = std::map<char, std::string>;

// The host path that a directory text names: "\" becomes "/", a leading drive letter
// and ":" is replaced by the drive's directory followed by "/". Empty when the text
// names a drive that has no mapping.
std::optional<std::string> HostDirectoryPath(std::string_view text, const DriveMap& drives);

}  // namespace listovane
