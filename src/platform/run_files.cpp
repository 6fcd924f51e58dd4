/*
 * Keeps a ledger of the files a run uses and throws when an output collides with another entry.
 * AddRead and AddOutput compare a FileIdentity, as IdentityOf computes it, with the recorded
 * entries before adding their own. Each entry carries the index of the source current at that
 * moment, so BeginSource must precede the recording of that source's files.
 */
#include "platform/run_files.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/host_paths.h"
#include "platform/io_error.h"

namespace listovane {

namespace {

std::string RealPath(const std::string& path) {
  // With a null buffer realpath allocates the result, which free must release; failure gives an
  // empty string.
  const std::unique_ptr<char, decltype(&::free)> real(::realpath(path.c_str(), nullptr), &::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

bool FileIdentity::Same(const FileIdentity& other) const {
  // Two hard links match here though their paths differ. An identity taken before its file was
  // created can match a later one only by path.
  if (exists && other.exists) return device == other.device && inode == other.inode;
  return !resolved.empty() && resolved == other.resolved;
}

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity identity;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    identity.exists = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.resolved = RealPath(path);
    return identity;
  }
  // Not there (yet): a dangling link names the file it would create.
  std::string target = path;
  try {
    target = FollowLinks(path);
  } catch (const IoError&) {
    return identity;  // a loop of links names no file
  }
  const std::string directory = RealPath(DirectoryOf(target));
  // When the directory can't be resolved either, the path stays empty and Same matches it with
  // nothing.
  if (!directory.empty()) identity.resolved = JoinPath(directory, BaseNameOf(target));
  return identity;
}

bool RunFiles::IsOutput(FileRole role) {
  return role == FileRole::kPrinter || role == FileRole::kListing || role == FileRole::kCopy ||
         role == FileRole::kPdf || role == FileRole::kPreview;
}

int RunFiles::Current() const { return static_cast<int>(sources_.size()) - 1; }

bool RunFiles::Earlier(const Entry& entry) const {
  // With two sources begun, Current() is 1: an entry of source 0 is earlier, one of 1 or -1 is
  // not.
  return entry.source >= 0 && entry.source != Current();
}

void RunFiles::BeginSource(const std::string& name) {
  std::erase_if(entries_,
                [](const Entry& entry) { return entry.source >= 0 && !IsOutput(entry.role); });
  sources_.push_back(name);
}

void RunFiles::Refuse(const Entry& entry) {
  if (entry.source < 0) refused_.push_back(entry.role);
}

bool RunFiles::Refused(FileRole role) const {
  return std::find(refused_.begin(), refused_.end(), role) != refused_.end();
}

void RunFiles::AddRead(FileRole role, const FileIdentity& identity) {
  for (const Entry& entry : entries_) {
    // What an earlier source's run wrote is done; this run may read it.
    if (Earlier(entry)) continue;
    if (IsOutput(entry.role) && entry.identity.Same(identity)) {
      // Comes before the throw, so that Refused can still answer for this role once the error is
      // caught.
      Refuse(entry);
      throw IoError("cannot create", entry.path, "it is also the " + std::string(RoleName(role)));
    }
  }
  entries_.push_back(Entry{role, {}, identity, Current()});
}

void RunFiles::AddOutput(FileRole role, const std::string& path, const FileIdentity& identity) {
  for (const Entry& entry : entries_) {
    if (!entry.identity.Same(identity)) continue;
    // BeginSource has dropped the reads of earlier sources, so such an entry is an output.
    if (Earlier(entry)) {
      const std::string_view kind = entry.role == FileRole::kCopy ? "copy" : "listing";
      throw IoError("cannot create", path,
                    "it is also the " + std::string(kind) + " of " + sources_[entry.source]);
    }
    Refuse(entry);
    throw IoError("cannot create", path, "it is also the " + std::string(RoleName(entry.role)));
  }
  entries_.push_back(Entry{role, path, identity, Current()});
}

}  // namespace listovane
