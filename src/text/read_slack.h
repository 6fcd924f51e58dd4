// The read slack: the line searches load 16 bytes at a time, from any position inside a
// text, and the chunked copies move 16 bytes at a time, so a text they work on may be
// read up to kReadSlack - 1 bytes past its last byte. Storage that gives its texts this
// slack is a PaddedBytes; a function that relies on it says so in one line, "padded (see
// text/read_slack.h)". The bytes of the slack are never part of a text: a search treats
// a match there as no match, and a copy leaves them out of the length it writes.
#pragma once

#include <array>
#include <cstddef>

namespace listovane {

// Bytes that may be read past the end of a padded text's storage.
inline constexpr size_t kReadSlack = 16;

// Room for texts of up to N bytes and the slack after them.
template <size_t N>
using PaddedBytes = std::array<char, N + kReadSlack>;

}  // namespace listovane
