// The kind of Pascal comment still open at the end of the last line handled, which the
// comment stripping keeps from line to line and the comment emphasis reads.
#pragma once

#include <cstdint>

namespace listovane {

enum class OpenComment : uint8_t {
  kNone,
  kParen,  // a "(*" comment
  kBrace,  // a "{" comment
};

}  // namespace listovane
