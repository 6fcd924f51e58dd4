#include "platform/text_reader.h"

#include <cstring>

namespace listovane {

void TextReader::Fill() {
  at_ = 0;
  size_ = source_->Read(buffer_.data(), kBufferSize);
  if (size_ == 0) ended_ = true;
  buffer_[size_] = '\n';  // where a search for a line's end stops at the latest
}

size_t TextReader::ScanToStop(bool& plain) const {
  const LineStop stop = FindLineStop<false>(buffer_.data() + at_, size_ - at_);
  plain = !stop.odd();
  return stop.at;
}

bool TextReader::AtEnd() {
  if (line_goes_on_) SkipRestOfLine();
  return Peek() < 0;
}

template <bool kFindMarks>
bool TextReader::NextRawLineSlow(std::string_view& line, std::optional<MarkBytes>& marks) {
  if (line_goes_on_) {
    SkipRestOfLine();
    return NextRawLineOf<kFindMarks>(line, marks);
  }
  if constexpr (kFindMarks) marks.reset();
  return NextRawLineAtBufferEnd(line);
}
template bool TextReader::NextRawLineSlow<false>(std::string_view&, std::optional<MarkBytes>&);
template bool TextReader::NextRawLineSlow<true>(std::string_view&, std::optional<MarkBytes>&);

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
  const char byte = buffer_[at_];
  if (byte == kCtrlZ) {
    ended_ = true;
    return true;
  }
  ++at_;
  const bool cr_ends_buffer = byte == '\r' && at_ == size_;
  if (byte == '\r' && !cr_ends_buffer && buffer_[at_] == '\n') ++at_;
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
  const char byte = buffer_[at_];
  if (byte == kCtrlZ) {
    ended_ = true;
    return;
  }
  ++at_;
  if (byte == '\r' && Peek() == '\n') ++at_;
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
