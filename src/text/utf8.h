// UTF-8 as the Unicode Standard defines its well-formed sequences (no overlong forms,
// no surrogates, nothing above U+10FFFF), and the conversion of UTF-8 text to code
// page 437 that a UTF-8 source and a UTF-8 file name go through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace listovane {

constexpr char kNoForm = '?';  // what a character without a code page 437 form becomes
constexpr char32_t kByteOrderMark = 0xFEFF;

// The length of the well-formed sequence at the start of `bytes` (1 to 4), with its
// character in `character`; 0 when the bytes there do not begin one (an ASCII byte is one).
size_t DecodeUtf8(std::string_view bytes, char32_t& character);

// What a stretch of text holds, seen as UTF-8.
struct Utf8Census {
  bool above_ascii = false;  // at least one well-formed character above U+007F
  int64_t ill_formed = 0;    // bytes that begin no well-formed sequence
  int64_t no_form = 0;       // well-formed characters that code page 437 lacks
};

// Adds what `bytes` holds to `census`. `file_start`: a byte-order mark at the very start
// is dropped when the text is converted, so it is not counted as lacking a form.
void CountUtf8(std::string_view bytes, bool file_start, Utf8Census& census);

// Counts a text that arrives in pieces exactly as CountUtf8 counts it whole, from its first
// byte on: the bytes at the end of a piece that may begin a sequence completed by the next
// piece are held until it comes.
class Utf8Counter {
 public:
  // Adds the next piece of the text.
  void Add(std::string_view piece);
  // The census of the whole text, once its last piece is added.
  Utf8Census Finish();

 private:
  Utf8Census census_;
  std::string held_;      // the undecided bytes at the end of the pieces so far
  bool at_start_ = true;  // nothing is counted yet: what comes next is the text's first byte
};

// The code page 437 form of UTF-8 text: ASCII as it is, every other character as its
// byte or "?", each byte of an ill-formed sequence as one "?".
std::string Utf8ToCp437(std::string_view bytes);

}  // namespace listovane
