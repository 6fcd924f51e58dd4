// Which of the bytes that open and close comments a line holds, found in one pass of 16
// bytes at a time. A stage that only acts on such a byte passes over a line without any,
// which is most lines, without searching it.
#pragma once

#include <string_view>

#include "text/bounded.h"

namespace listovane {

class MarkBytes {
 public:
  enum Mark : unsigned {
    kBraceOpen = 1u << 0,   // {
    kBraceClose = 1u << 1,  // }
    kParen = 1u << 2,       // (
    kStar = 1u << 3,        // *
  };

  MarkBytes() = default;
  explicit MarkBytes(const SourceLine& line) : marks_(Scan(line.padded_data(), line.length())) {}
  // The marks of the bytes of `text`, such as codes that stages insert.
  static MarkBytes Of(std::string_view text);

  bool Has(unsigned marks) const { return (marks_ & marks) != 0; }
  bool HasAll(unsigned marks) const { return (marks_ & marks) == marks; }
  MarkBytes operator|(MarkBytes other) const { return MarkBytes(marks_ | other.marks_); }

 private:
  explicit MarkBytes(unsigned marks) : marks_(marks) {}
  // `text` must be readable 15 bytes past `size`.
  static unsigned Scan(const char* text, int size);
  unsigned marks_ = 0;
};

}  // namespace listovane
