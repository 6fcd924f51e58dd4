/*
 * Switches a line between inline and heap storage, keeping data_ and capacity_ matched to the one
 * in use.
 */
#include "text/printed_line.h"

namespace listovane {

void PrintedLine::Grow(size_t size) {
  const size_t capacity = std::max(size, 2 * capacity_);
  // Value-initialized, so the slack past any text holds bytes a search may load.
  auto storage = std::make_unique<char[]>(capacity + kReadSlack);
  // Copied before heap_ is replaced, which frees the storage data_ may point into.
  if (len_ > 0) std::memcpy(storage.get(), data_, len_);
  heap_ = std::move(storage);
  data_ = heap_.get();
  capacity_ = capacity;
}

void PrintedLine::CopyFrom(const PrintedLine& other) {
  Reserve(other.len_);
  if (other.len_ > 0) std::memcpy(data_, other.data_, other.len_);
  len_ = other.len_;
}

void PrintedLine::TakeFrom(PrintedLine& other) {
  // Inline bytes cannot change owner, so they are copied.
  if (!other.heap_) {
    CopyFrom(other);
    return;
  }
  heap_ = std::move(other.heap_);
  data_ = heap_.get();
  capacity_ = other.capacity_;
  len_ = other.len_;
  // Otherwise the source would still point into storage it gave up.
  other.data_ = other.inline_.data();
  other.capacity_ = kInlineCapacity;
  other.len_ = 0;
}

}  // namespace listovane
