// Reads a text file line by line as DOS text: a line ends at LF, CR LF or a lone CR,
// a Ctrl-Z (1A) ends the file, every byte is one character, and of a long line only
// the first `keep` characters are kept while the rest of it is skipped.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    ReadLineInto([&line](std::string_view bytes) { line.Append(bytes); }, keep < N ? keep : N);
  }
  void Rewind();
  std::optional<DateTime> Modified() const { return source_->Modified(); }

 private:
  template <typename Keep>
  void ReadLineInto(Keep keep_bytes, size_t keep);
  // The next byte without consuming it, or -1 at the end.
  int Peek();
  void Fill();
  // The offset from at_ of the first LF, CR or Ctrl-Z in the buffered bytes, or the
  // number of bytes buffered after at_ when none of them is there.
  size_t ScanToStop() const;

  static constexpr char kCtrlZ = 0x1A;
  static constexpr size_t kBufferSize = 64 * 1024;
  // Past the buffered bytes a scan may read up to 15 bytes more.
  static constexpr size_t kScanSlack = 16;
  std::unique_ptr<ByteSource> source_;
  std::array<char, kBufferSize + kScanSlack> buffer_{};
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

// Takes the bytes of the line a buffered run at a time, up to the first line end or
// Ctrl-Z, and hands at most `keep` of them to `keep_bytes`.
template <typename Keep>
void TextReader::ReadLineInto(Keep keep_bytes, size_t keep) {
  size_t kept = 0;
  for (;;) {
    if (Peek() < 0) return;  // refills the buffer; the end, or a Ctrl-Z, is next
    const size_t run = ScanToStop();
    if (kept < keep) {
      const size_t take = run < keep - kept ? run : keep - kept;
      keep_bytes(std::string_view(buffer_.data() + at_, take));
      kept += take;
    }
    at_ += run;
    if (at_ == size_) continue;  // the line goes on in the next buffer
    const char c = buffer_[at_];
    if (c == kCtrlZ) {
      ended_ = true;
      return;
    }
    ++at_;
    if (c == '\r' && Peek() == '\n') ++at_;
    return;
  }
}

}  // namespace listovane
