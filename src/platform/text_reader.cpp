#include "platform/text_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

void TextReader::Fill() {
  at_ = 0;
  size_ = source_->Read(buffer_.data(), kBufferSize);
  if (size_ == 0) ended_ = true;
}

size_t TextReader::ScanToStop() const {
  const char* const bytes = buffer_.data() + at_;
  const size_t count = size_ - at_;
#if defined(__SSE2__)
  // 16 bytes at a time; the slack after the buffer makes the last load safe, and what
  // it reads past the buffered bytes is masked off.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
  for (size_t i = 0; i < count; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)),
                     _mm_cmpeq_epi8(chunk, ctrl_z));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(stops));
    if (count - i < 16) mask &= (1u << (count - i)) - 1;
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(mask));
  }
  return count;
#else
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == kCtrlZ) return i;
  }
  return count;
#endif
}

bool TextReader::AtEnd() { return Peek() < 0; }

// Takes the bytes of the line a buffered run at a time, up to the first line end or
// Ctrl-Z.
void TextReader::ReadRawLine(std::string& line) {
  line.clear();
  if (Peek() < 0) return;  // at the end, or a Ctrl-Z is next: no line, and none counted
  ++lines_read_;
  for (;;) {
    if (Peek() < 0) return;  // refills the buffer; the end, or a Ctrl-Z, is next
    const size_t run = ScanToStop();
    line.append(buffer_.data() + at_, run);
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

void TextReader::Rewind() {
  source_->Rewind();
  at_ = size_ = 0;
  ended_ = false;
  lines_read_ = 0;
}

}  // namespace listovane
