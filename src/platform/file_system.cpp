#include "platform/file_system.h"

#include <cctype>

namespace listovane {

std::string_view RoleName(FileRole role) {
  switch (role) {
    case FileRole::kSource: return "source file";
    case FileRole::kCommandFile: return "printer command file";
    case FileRole::kPrinter: return "printer";
    case FileRole::kListing: return "listing file";
    case FileRole::kCopy: return "copy file";
  }
  return "file";
}

std::optional<std::string> HostDirectoryPath(std::string_view text, const DriveMap& drives) {
  std::string path;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const auto mapped = drives.find(drive);
    if (mapped == drives.end() || mapped->second.empty()) return std::nullopt;
    path = mapped->second;
    if (path.back() != '/') path.push_back('/');
    text.remove_prefix(2);
    // The drive's root: "C:\SRC" and "C:SRC" both name its SRC.
    while (!text.empty() && (text.front() == '\\' || text.front() == '/')) text.remove_prefix(1);
  }
  for (const char c : text) path.push_back(c == '\\' ? '/' : c);
  if (path.empty()) path = ".";
  return path;
}

}  // namespace listovane
