// An in-memory file system for tests and the fuzz target: files are byte strings
// under absolute paths, directories exist when named or when they hold a file.
// Names are matched exactly (the host's letter-case fallback is tested end to end).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace listovane {

// Collects the bytes written, for tests.
class StringSink : public TextSink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class MemoryFileSystem : public FileSystem {
 public:
  explicit MemoryFileSystem(const std::string& cwd = "/work", const DriveMap& drives = {});

  // Adds or replaces a file; a relative path is taken from the current directory.
  void AddFile(const std::string& path, std::string bytes,
               std::optional<DateTime> modified = DateTime{1989, 3, 7, 9, 5});
  void AddDirectory(const std::string& path);
  // The bytes of a file, or empty when there is none.
  std::optional<std::string> File(const std::string& path) const;

  bool NamesFile(const std::string& name) override { return files_.count(Absolute(name)) > 0; }
  // Roles are not checked here: the host's role checks are tested on the host.
  std::unique_ptr<TextSink> Create(const std::string& name, FileRole role) override;
  std::string CurrentDirectory() override { return cwd_; }

 protected:
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& name, FileRole role,
                                         AccessFailure& failure) override;
  bool DoEnterDirectory(const std::string& path, AccessFailure& failure) override;

 private:
  struct Entry {
    std::string bytes;
    std::optional<DateTime> modified;
  };
  std::string Absolute(const std::string& path) const;
  bool IsDirectory(const std::string& absolute) const;

  std::string cwd_;
  std::map<std::string, std::shared_ptr<Entry>> files_;
  std::set<std::string> directories_;
};

}  // namespace listovane
