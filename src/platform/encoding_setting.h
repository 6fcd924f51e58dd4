// The setting LISTOVANE_ENCODING: how the source's bytes are taken, whatever they hold.
#pragma once

#include <string_view>

namespace listovane {

enum class EncodingSetting {
  kDecide,  // UTF-8 when the whole file is well-formed UTF-8 above ASCII, else bytes
  kCp437,   // byte for byte, every file
  kUtf8,    // UTF-8, every file; ill-formed bytes become "?"
};

// "cp437" and "utf-8", matched exactly; any other value decides.
inline EncodingSetting EncodingSettingFrom(std::string_view value) {
  if (value == "cp437") return EncodingSetting::kCp437;
  if (value == "utf-8") return EncodingSetting::kUtf8;
  return EncodingSetting::kDecide;
}

}  // namespace listovane
