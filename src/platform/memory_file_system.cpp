/*
 * Keeps files in a sorted map from normalized absolute path to a shared entry of bytes and
 * modification time. Names given to it are first resolved against the current directory, so that
 * adding, opening and creating agree on one key. A reader works on its own copy of the bytes,
 * while a sink appends straight to the stored entry, where its output shows at once.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/host_paths.h"

namespace listovane {

namespace {

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::shared_ptr<const std::string> bytes, std::optional<DateTime> modified)
      : bytes_(std::move(bytes)), modified_(modified) {}
  size_t Read(char* buffer, size_t size) override {
    // `at_` never passes the size, so the subtraction cannot wrap: 10 bytes read 4 at a time give
    // 4, 4, 2 and then 0 at the end.
    const size_t count = std::min(size, bytes_->size() - at_);
    if (count > 0) std::memcpy(buffer, bytes_->data() + at_, count);
    at_ += count;
    return count;
  }
  void Rewind() override { at_ = 0; }
  std::optional<DateTime> Modified() const override { return modified_; }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::optional<DateTime> modified_;
  size_t at_ = 0;
};

class EntrySink : public TextSink {
 public:
  // `owner` keeps the file's entry alive while the sink writes into `bytes`.
  EntrySink(std::shared_ptr<void> owner, std::string* bytes)
      : owner_(std::move(owner)), bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_->append(bytes); }

 private:
  std::shared_ptr<void> owner_;
  std::string* bytes_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem(const std::string& cwd, const DriveMap& drives)
    : FileSystem(drives), cwd_(NormalizedPath(cwd)) {
  directories_.insert(cwd_);
  for (const auto& [letter, dir] : drives) directories_.insert(NormalizedPath(dir));
}

std::string MemoryFileSystem::Absolute(const std::string& path) const {
  return NormalizedPath(!path.empty() && path[0] == '/' ? path : cwd_ + "/" + path);
}

bool MemoryFileSystem::IsDirectory(const std::string& absolute) const {
  if (absolute == "/" || directories_.count(absolute)) return true;
  // The slash keeps a sibling from counting: with only /work/AB/F stored, /work/A is no directory.
  // As the keys are sorted, the first one not below the prefix starts with it if any does.
  const std::string prefix = absolute + "/";
  const auto it = files_.lower_bound(prefix);
  return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void MemoryFileSystem::AddFile(const std::string& path, std::string bytes,
                               std::optional<DateTime> modified) {
  // The entry is exchanged, not overwritten: a sink still open on the earlier one goes on writing
  // there, unseen by later lookups.
  files_[Absolute(path)] = std::make_shared<Entry>(Entry{std::move(bytes), modified});
}

void MemoryFileSystem::AddDirectory(const std::string& path) {
  directories_.insert(Absolute(path));
}

std::optional<std::string> MemoryFileSystem::File(const std::string& path) const {
  const auto it = files_.find(Absolute(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->bytes;
}

std::unique_ptr<ByteSource> MemoryFileSystem::DoOpenRead(const std::string& name, FileRole,
                                                         AccessFailure& failure) {
  const std::string absolute = Absolute(name);
  const auto it = files_.find(absolute);
  if (it == files_.end()) {
    failure = {absolute, std::strerror(IsDirectory(absolute) ? EISDIR : ENOENT)};
    return nullptr;
  }
  // The reader sees the bytes as they were when opened.
  return std::make_unique<MemorySource>(std::make_shared<const std::string>(it->second->bytes),
                                        it->second->modified);
}

std::unique_ptr<TextSink> MemoryFileSystem::Create(const std::string& name, FileRole) {
  auto& entry = files_[Absolute(name)];
  // The sink's pointer to the bytes stays good even when the map's slot gets another entry, as the
  // sink shares ownership of this one.
  entry = std::make_shared<Entry>(Entry{{}, DateTime{}});
  return std::make_unique<EntrySink>(entry, &entry->bytes);
}

bool MemoryFileSystem::DoEnterDirectory(const std::string& path, AccessFailure& failure) {
  const std::string target = Absolute(path);
  if (!IsDirectory(target)) {
    failure = {target, std::strerror(files_.count(target) ? ENOTDIR : ENOENT)};
    return false;
  }
  // Reached only once the target is known to be a directory, so a failed change leaves relative
  // names resolving as before.
  cwd_ = target;
  return true;
}

}  // namespace listovane
