// Reads a text file line by line as DOS text: a line ends at LF, CR LF or a lone CR,
// a Ctrl-Z (1A) ends the file, every byte is one character, and of a long line only
// the first `keep` characters are kept while the rest of it is skipped.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "text/bounded.h"

namespace listovane {

// Raw bytes of an open file, from its start.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `buffer`; 0 at the end. Throws IoError on a read failure.
  virtual size_t Read(char* buffer, size_t size) = 0;
  // Back to the first byte. Throws IoError when that fails.
  virtual void Rewind() = 0;
  // The time of the last change, in local time; empty when it cannot be read.
  virtual std::optional<DateTime> Modified() const = 0;
};

class TextReader {
 public:
  explicit TextReader(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  // True when no further line can be read: the bytes are used up or a Ctrl-Z is next.
  bool AtEnd();
  // Reads the next line, keeping at most `keep` (and at most the line's capacity)
  // characters. Reading at the end gives an empty line.
  template <size_t N>
  void ReadLine(Bounded<N>& line, size_t keep = N) {
    line.clear();
    ReadLineInto(
        [&line](char c) { line.Append(c); }, keep < N ? keep : N);
  }
  void Rewind();
  std::optional<DateTime> Modified() const { return source_->Modified(); }

 private:
  template <typename Keep>
  void ReadLineInto(Keep keep_char, size_t keep);
  // The next byte without consuming it, or -1 at the end.
  int Peek();
  void Fill();

  static constexpr char kCtrlZ = 0x1A;
  std::unique_ptr<ByteSource> source_;
  std::array<char, 64 * 1024> buffer_{};
  size_t at_ = 0;
  size_t size_ = 0;
  bool ended_ = false;  // the bytes are used up, or a Ctrl-Z was met
};

inline int TextReader::Peek() {
  if (ended_) return -1;
  if (at_ == size_) Fill();
  if (ended_) return -1;
  if (buffer_[at_] == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[at_]);
}

template <typename Keep>
void TextReader::ReadLineInto(Keep keep_char, size_t keep) {
  size_t kept = 0;
  for (;;) {
    const int c = Peek();
    if (c < 0) return;
    ++at_;
    if (c == '\n') return;
    if (c == '\r') {
      if (Peek() == '\n') ++at_;
      return;
    }
    if (kept < keep) {
      keep_char(static_cast<char>(c));
      ++kept;
    }
  }
}

}  // namespace listovane
