// Whether the PDF's font family is there and monospaced, before anything is written:
// fontconfig gives the nearest face for any name, which may be of another family or
// proportional, so that the columns would not line up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace listovane::preview {

enum class FontMatch : uint8_t {
  kMonospaced,    // a monospaced face of the family (any, for "monospace")
  kOtherFamily,   // the nearest face is of another family
  kProportional,  // the family's face is not monospaced
};

struct FontLookup {
  FontMatch match = FontMatch::kMonospaced;
  std::string matched_family;                    // the family of the nearest face; empty when none
  std::vector<std::string> monospaced_families;  // installed, sorted, for the message
};

// Looks `family` up as the PDF writer does. A build without PDF support finds every
// family (there is nothing to check it against).
FontLookup LookUpFont(const std::string& family);

}  // namespace listovane::preview
