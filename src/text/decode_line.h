// Turns one raw line of a text file (its bytes as read, whole) into the characters the
// listing works on: UTF-8 converted to code page 437 and tabs expanded to the next
// multiple of 8 when asked, then the cut to the first `keep` characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

// How the bytes of a file's lines become characters. The default reads byte for byte,
// as printer command files are read.
struct LineDecoding {
  // A tab (09) at 0-based column c becomes 8 - c mod 8 blanks, counted before the cut.
  bool expand_tabs = false;
  // The bytes are UTF-8: each character becomes one code page 437 byte, or "?" (each
  // byte of an ill-formed sequence too); a byte-order mark that opens the file is dropped.
  bool utf8 = false;
  // With `utf8`: a character that becomes a byte 80 to 9F becomes its letter without
  // accent instead (UnaccentedLetter), for a printer that takes those bytes as codes.
  bool unaccented = false;
};

// Decodes `raw` into at most `capacity` characters at `out`; returns their number.
// `file_start`: `raw` is the file's first line.
size_t DecodeInto(std::string_view raw, const LineDecoding& decoding, bool file_start, char* out,
                  size_t capacity);

// True when the first `keep` bytes of `raw` pass as they are: no tab to expand and, for
// UTF-8, nothing but ASCII. A byte never lands left of its own offset, so what lies past
// `keep` cannot matter.
bool PassesAsItIs(std::string_view raw, const LineDecoding& decoding, size_t keep);

// `line` becomes the first `keep` (at most N) characters of `raw` as decoded.
template <size_t N>
void DecodeLine(std::string_view raw, const LineDecoding& decoding, bool file_start,
                Bounded<N>& line, size_t keep = N) {
  if (keep > N) keep = N;
  if (PassesAsItIs(raw, decoding, keep)) {
    line.Assign(raw.substr(0, keep));
    return;
  }
  std::array<char, N> out;
  line.Assign(
      std::string_view(out.data(), DecodeInto(raw, decoding, file_start, out.data(), keep)));
}

// The same for the printed line, which takes at most a source line's characters as read.
inline void DecodeLine(std::string_view raw, const LineDecoding& decoding, bool file_start,
                       PrintedLine& line, size_t keep = SourceLine::kCapacity) {
  keep = std::min(keep, SourceLine::kCapacity);
  if (PassesAsItIs(raw, decoding, keep)) {
    line.Assign(raw.substr(0, keep));
    return;
  }
  std::array<char, SourceLine::kCapacity> out;
  line.Assign(
      std::string_view(out.data(), DecodeInto(raw, decoding, file_start, out.data(), keep)));
}

}  // namespace listovane
