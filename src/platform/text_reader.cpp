#include "platform/text_reader.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace listovane {

void TextReader::Fill() {
  at_ = 0;
  size_ = source_->Read(buffer_.data(), kBufferSize);
  if (size_ == 0) ended_ = true;
  buffer_[size_] = '\n';  // where a search for a line's end stops at the latest
}

namespace {

// What a byte that the search for a line's end looks at is: the marks it stands for, a
// byte that stops a line, or a tab or byte above 7F, which the decoding must see.
constexpr unsigned kStopByte = 1u << 5;
constexpr unsigned kOddByte = 1u << 6;
static_assert((MarkBytes::kAllMarks & (kStopByte | kOddByte)) == 0);
constexpr std::array<unsigned char, 256> kByteClasses = [] {
  std::array<unsigned char, 256> classes{};
  for (size_t c = 0x80; c < classes.size(); ++c) classes[c] = kOddByte;
  classes['\t'] = kOddByte;
  classes['\n'] = classes['\r'] = classes[kCtrlZ] = kStopByte;
  classes['{'] = MarkBytes::kBraceOpen;
  classes['}'] = MarkBytes::kBraceClose;
  classes['('] = MarkBytes::kParen;
  classes['*'] = MarkBytes::kStar;
  classes['\''] = MarkBytes::kQuote;
  return classes;
}();

// The offset of the first LF, CR or Ctrl-Z among the `count` bytes at `bytes`, or `count`
// when none of them is there; `odd` is set when a tab or a byte above 7F comes before it.
// With kFindMarks, `marks` gets the marks of the bytes before the stop (when there is
// none, it is left as it is). The bytes are padded (see text/read_slack.h), and the byte
// at `count` must be a LF (the reader puts one after the buffered bytes): the
// search then needs no test of where the buffered bytes end.
template <bool kFindMarks>
inline size_t FindLineStop(const char* bytes, size_t count, bool& odd, MarkBytes& marks) {
#if defined(__SSE2__)
  // Line ends, Ctrl-Z and tabs are control bytes, below 20, and as signed bytes, those
  // above 7F are below 20 too: one comparison of 16 bytes at a time finds every byte that
  // needs a look. Most chunks hold none, and the chunk of the line end often that alone.
  const __m128i blank = _mm_set1_epi8(' ');
  const auto load = [bytes](size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
  };
  if constexpr (kFindMarks) {
    // A chunk needs a look when it holds a control byte or a byte that may be a mark;
    // each such byte is told apart by its class, and the marks and odd bytes before the
    // stop are gathered as they come.
    // A byte needs a look where the smaller of its two tests is 0: FF where it is no
    // control byte, and 0 where it may be a mark.
    const __m128i last_control = _mm_set1_epi8(' ' - 1);
    const __m128i zero = _mm_setzero_si128();
    unsigned seen = 0;
    for (size_t i = 0;; i += 16) {
      const __m128i chunk = load(i);
      const __m128i no_control = _mm_cmpgt_epi8(chunk, last_control);
      auto look = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
          _mm_min_epu8(no_control, MarkBytes::Chunks::ZeroWhereMayMark(chunk)), zero)));
      for (; look != 0; look &= look - 1) {
        const size_t at = i + static_cast<size_t>(__builtin_ctz(look));
        const unsigned kind = kByteClasses[static_cast<unsigned char>(bytes[at])];
        if ((kind & kStopByte) != 0) {
          odd = odd || (seen & kOddByte) != 0;
          marks = MarkBytes::OfMarks(seen);
          return at;
        }
        seen |= kind;
      }
    }
  } else {
    for (size_t i = 0;; i += 16) {
      auto flagged = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(load(i), blank)));
      for (; flagged != 0; flagged &= flagged - 1) {
        const size_t at = i + static_cast<size_t>(__builtin_ctz(flagged));
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c == '\n' || c == '\r' || c == kCtrlZ) return at;
        odd = odd || c == '\t' || c >= 0x80;
      }
    }
  }
#else
  for (size_t at = 0; at < count; ++at) {
    const auto c = static_cast<unsigned char>(bytes[at]);
    if (c == '\n' || c == '\r' || c == kCtrlZ) {
      if constexpr (kFindMarks) marks = MarkBytes::Of(std::string_view(bytes, at));
      return at;
    }
    odd = odd || c == '\t' || c >= 0x80;
  }
#endif
  return count;
}

}  // namespace

size_t TextReader::ScanToStop(bool& plain) const {
  bool odd = false;
  MarkBytes unused;
  const size_t run = FindLineStop<false>(buffer_.data() + at_, size_ - at_, odd, unused);
  plain = !odd;
  return run;
}

bool TextReader::AtEnd() {
  if (line_goes_on_) SkipRestOfLine();
  return Peek() < 0;
}

// Most lines lie wholly in the buffer, with their line end and at least one byte after
// it, and are handed out where they are: nothing refills the buffer before the next read.
// The search for such a line's end sees all of its bytes and finds their marks on the way.
// A line that a Ctrl-Z stops, or that comes closer to the buffer's end, is read by
// NextRawLineAtBufferEnd, without marks.
template <bool kFindMarks>
bool TextReader::NextRawLineOf(std::string_view& line, std::optional<MarkBytes>& marks) {
  if (line_goes_on_) SkipRestOfLine();
  if (!ended_ && at_ < size_) {
    const char* const start = buffer_.data() + at_;
    const size_t count = size_ - at_;
    bool odd = false;
    MarkBytes found;
    const size_t run = FindLineStop<kFindMarks>(start, count, odd, found);
    if (run + 2 < count && start[run] != kCtrlZ) {
      ++lines_read_;
      last_line_plain_ = !odd;
      if constexpr (kFindMarks) marks.emplace(found);
      line = std::string_view(start, run);
      at_ += run + 1;
      if (start[run] == '\r' && start[run + 1] == '\n') ++at_;
      return true;
    }
  }
  if constexpr (kFindMarks) marks.reset();
  return NextRawLineAtBufferEnd(line);
}

bool TextReader::NextRawLine(std::string_view& line) {
  std::optional<MarkBytes> unused;
  return NextRawLineOf<false>(line, unused);
}

bool TextReader::NextRawLine(std::string_view& line, std::optional<MarkBytes>& marks) {
  return NextRawLineOf<true>(line, marks);
}

bool TextReader::NextRawLineAtBufferEnd(std::string_view& line) {
  if (Peek() < 0) return false;  // at the end, or a Ctrl-Z is next: no line, none counted
  ++lines_read_;
  const char* const start = buffer_.data() + at_;
  const size_t run = ScanToStop(last_line_plain_);
  if (at_ + run == size_) {  // the line goes on in the next buffer
    spanning_.clear();
    FinishLine(spanning_);
    last_line_plain_ = false;  // its bytes were tested in parts: Decode tests them again
    line = spanning_;
    return true;
  }
  at_ += run;
  line = std::string_view(start, run);
  const char c = buffer_[at_];
  if (c == kCtrlZ) {
    ended_ = true;
    return true;
  }
  ++at_;
  const bool cr_ends_buffer = c == '\r' && at_ == size_;
  if (c == '\r' && !cr_ends_buffer && buffer_[at_] == '\n') ++at_;
  if (at_ == size_) {
    // A look past the line end refills the buffer: the line is kept apart first.
    spanning_.assign(line);
    line = spanning_;
    if (cr_ends_buffer && Peek() == '\n') ++at_;  // its LF may come with the next read
  }
  return true;
}

void TextReader::ReadRawLine(std::string& line) {
  std::string_view read;
  if (NextRawLine(read)) {
    line.assign(read);
    for (std::string_view piece; NextLinePiece(piece);) line.append(piece);
  } else {
    line.clear();
  }
}

// Takes the bytes of the line a buffered run at a time, up to the first line end or
// Ctrl-Z, or up to the head of a long line.
void TextReader::FinishLine(std::string& line) {
  for (;;) {
    if (Peek() < 0) return;  // refills the buffer; the end, or a Ctrl-Z, is next
    bool plain;
    const size_t run = ScanToStop(plain);
    const size_t room = kLongLineHead - line.size();
    if (run > room) {  // more of the line than a head holds: the rest comes in pieces
      line.append(buffer_.data() + at_, room);
      at_ += room;
      line_goes_on_ = true;
      return;
    }
    line.append(buffer_.data() + at_, run);
    at_ += run;
    if (at_ == size_) continue;  // the line goes on in the next buffer
    TakeLineEnd();
    return;
  }
}

void TextReader::TakeLineEnd() {
  const char c = buffer_[at_];
  if (c == kCtrlZ) {
    ended_ = true;
    return;
  }
  ++at_;
  if (c == '\r' && Peek() == '\n') ++at_;
}

bool TextReader::NextLinePiece(std::string_view& piece) {
  if (!line_goes_on_) return false;
  if (Peek() < 0) {  // refills the buffer; the end, or a Ctrl-Z, ends the line
    line_goes_on_ = false;
    return false;
  }
  bool plain;
  const size_t run = ScanToStop(plain);
  if (run == 0) {
    line_goes_on_ = false;
    TakeLineEnd();
    return false;
  }
  piece = std::string_view(buffer_.data() + at_, run);
  at_ += run;
  return true;
}

void TextReader::SkipRestOfLine() {
  for (std::string_view piece; NextLinePiece(piece);) {
  }
}

std::string_view TextReader::ReadRawBytes() {
  if (line_goes_on_) SkipRestOfLine();
  if (Peek() < 0) return {};  // refills the buffer; the end, or a Ctrl-Z, is next
  const char* const start = buffer_.data() + at_;
  size_t count = size_ - at_;
  if (const void* ctrl_z = std::memchr(start, kCtrlZ, count)) {
    count = static_cast<size_t>(static_cast<const char*>(ctrl_z) - start);
    ended_ = true;
  }
  at_ += count;
  // The bytes taken include the file's first: no line read later begins there.
  if (lines_read_ == 0) lines_read_ = 1;
  return {start, count};
}

void TextReader::Rewind() {
  source_->CheckUnchanged();
  source_->Rewind();
  at_ = size_ = 0;
  ended_ = false;
  line_goes_on_ = false;
  lines_read_ = 0;
}

}  // namespace listovane
