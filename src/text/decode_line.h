// Turns one raw line of a text file (its bytes as read, whole) into the characters the
// listing works on: tabs expanded to the next multiple of 8 when asked, then the cut to
// the first `keep` characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "text/bounded.h"

namespace listovane {

// How the bytes of a file's lines become characters. The default reads byte for byte,
// as printer command files are read.
struct LineDecoding {
  // A tab (09) at 0-based column c becomes 8 - c mod 8 blanks, counted before the cut.
  bool expand_tabs = false;
};

// Decodes `raw` into at most `capacity` characters at `out`; returns their number.
// `file_start`: `raw` is the file's first line.
size_t DecodeInto(std::string_view raw, const LineDecoding& decoding, bool file_start, char* out,
                  size_t capacity);

// `line` becomes the first `keep` (at most N) characters of `raw` as decoded.
template <size_t N>
void DecodeLine(std::string_view raw, const LineDecoding& decoding, bool file_start,
                Bounded<N>& line, size_t keep = N) {
  if (keep > N) keep = N;
  const std::string_view kept = raw.substr(0, keep);
  // A byte never lands left of its own offset, so a tab past `keep` cannot matter: most
  // lines pass as they are.
  if (!decoding.expand_tabs || std::memchr(kept.data(), '\t', kept.size()) == nullptr) {
    line.Assign(kept);
    return;
  }
  std::array<char, N> out;
  line.Assign(std::string_view(out.data(), DecodeInto(raw, decoding, file_start, out.data(), keep)));
}

}  // namespace listovane
