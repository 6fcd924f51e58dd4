// Decoding of well-formed UTF-8 sequences (the Unicode Standard's table 3-7) and the
// conversion to code page 437.
#include "text/utf8.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/cp437.h"

namespace listovane {

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The offset of the first byte at or after `from` that is not ASCII, or the size. Most
// sources are ASCII throughout, so this tests 128 bytes at a time from a 16-byte boundary,
// their high bits gathered in one test; the 16 bytes that hold the first byte above 7F
// are found after.
size_t SkipAscii(std::string_view bytes, size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t offset = from;
#if defined(__SSE2__)
  const char* const data = bytes.data();
  const auto high_bits = [data](size_t at) {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at))));
  };
  constexpr size_t kChunk = 16;
  constexpr size_t kBlock = 128;
  if (offset + kBlock + kChunk <= bytes.size()) {
    if (const unsigned mask = high_bits(offset); mask != 0) {
      return offset + static_cast<size_t>(__builtin_ctz(mask));
    }
    // On to the next boundary: the bytes before it are ASCII.
    offset += kChunk - reinterpret_cast<uintptr_t>(data + offset) % kChunk;
    const auto aligned = [data](size_t at) {
      return _mm_load_si128(reinterpret_cast<const __m128i*>(data + at));
    };
    for (; offset + kBlock <= bytes.size(); offset += kBlock) {
      // Written out: a loop of the eight loads would not be unrolled.
      const __m128i low = _mm_or_si128(_mm_or_si128(aligned(offset), aligned(offset + 16)),
                                       _mm_or_si128(aligned(offset + 32), aligned(offset + 48)));
      const __m128i high = _mm_or_si128(_mm_or_si128(aligned(offset + 64), aligned(offset + 80)),
                                        _mm_or_si128(aligned(offset + 96), aligned(offset + 112)));
      if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) break;
    }
  }
  for (; offset + kChunk <= bytes.size(); offset += kChunk) {
    if (const unsigned mask = high_bits(offset); mask != 0) {
      return offset + static_cast<size_t>(__builtin_ctz(mask));
    }
  }
#endif
  for (; offset + sizeof(uint64_t) <= bytes.size(); offset += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (offset < bytes.size() && static_cast<unsigned char>(bytes[offset]) < 0x80) ++offset;
  return offset;
}

}  // namespace

size_t DecodeUtf8(std::string_view bytes, char32_t& character) {
  if (bytes.empty()) return 0;
  const auto at = [&bytes](size_t index) { return static_cast<unsigned char>(bytes[index]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  size_t length;
  // The range of the second byte depends on the lead byte; later bytes are 80 to BF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
    character = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    character = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    character = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length || !InRange(at(1), low, high)) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (i > 1 && !InRange(at(i), 0x80, 0xBF)) return 0;
    character = (character << 6) | (at(i) & 0x3F);
  }
  return length;
}

namespace {

// Counts `bytes` from its start and returns where it stopped: at the end or, when more
// bytes follow them (`whole` is false), at the first byte above 7F that has fewer than 4
// bytes from it to the end, since what a sequence there is may depend on the bytes to
// come. A decision at an offset looks at no more than the 4 bytes from it, so counting on
// from there in a longer text counts as counting the whole text at once.
size_t CountUtf8Prefix(std::string_view bytes, bool file_start, bool whole, Utf8Census& census) {
  // From this offset on, fewer than 4 bytes are left.
  const size_t decided = whole ? bytes.size() : std::max(bytes.size(), size_t{3}) - 3;
  size_t offset = SkipAscii(bytes, 0);
  while (offset < bytes.size()) {
    if (static_cast<unsigned char>(bytes[offset]) < 0x80) {
      offset = SkipAscii(bytes, offset);
      continue;
    }
    if (offset >= decided) return offset;
    char32_t character;
    const size_t length = DecodeUtf8(bytes.substr(offset), character);
    if (length == 0) {
      ++census.ill_formed;
      ++offset;
      continue;
    }
    census.above_ascii = true;
    const bool dropped = file_start && offset == 0 && character == kByteOrderMark;
    if (!dropped && Cp437Byte(character) == 0) ++census.no_form;
    offset += length;
  }
  return bytes.size();
}

}  // namespace

void CountUtf8(std::string_view bytes, bool file_start, Utf8Census& census) {
  CountUtf8Prefix(bytes, file_start, /*whole=*/true, census);
}

void Utf8Counter::Add(std::string_view piece) {
  if (piece.empty()) return;
  std::string_view bytes = piece;
  if (!held_.empty()) {
    held_.append(piece);
    bytes = held_;
  }
  const size_t counted = CountUtf8Prefix(bytes, at_start_, /*whole=*/false, census_);
  if (counted > 0) at_start_ = false;
  held_ = std::string(bytes.substr(counted));
}

Utf8Census Utf8Counter::Finish() {
  CountUtf8Prefix(held_, at_start_, /*whole=*/true, census_);
  held_.clear();
  return census_;
}

std::string Utf8ToCp437(std::string_view bytes) {
  std::string out;
  size_t offset = 0;
  while (offset < bytes.size()) {
    char32_t character;
    const size_t length = DecodeUtf8(bytes.substr(offset), character);
    if (length == 0) {
      out.push_back(kNoForm);
      ++offset;
      continue;
    }
    const unsigned char byte =
        character < 0x80 ? static_cast<unsigned char>(character) : Cp437Byte(character);
    out.push_back(byte != 0 || character == 0 ? static_cast<char>(byte) : kNoForm);
    offset += length;
  }
  return out;
}

}  // namespace listovane
