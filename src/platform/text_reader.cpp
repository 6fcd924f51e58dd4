#include "platform/text_reader.h"

namespace listovane {

void TextReader::Fill() {
  at_ = 0;
  size_ = source_->Read(buffer_.data(), buffer_.size());
  if (size_ == 0) ended_ = true;
}

bool TextReader::AtEnd() { return Peek() < 0; }

void TextReader::Rewind() {
  source_->Rewind();
  at_ = size_ = 0;
  ended_ = false;
}

}  // namespace listovane
