#include "text/mark_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

TEST(MarkBytes, FindsEachMarkAnywhereInTheLine) {
  for (const int length : {1, 15, 16, 17, 31, 32, 33, 119, 120}) {
    for (const char mark : {'{', '}', '(', '*'}) {
      for (const int at : {0, length / 2, length - 1}) {
        std::string text(static_cast<size_t>(length), 'x');
        text[static_cast<size_t>(at)] = mark;
        const MarkBytes marks{SourceLine(text)};
        const unsigned expected = mark == '{'   ? MarkBytes::kBraceOpen
                                  : mark == '}' ? MarkBytes::kBraceClose
                                  : mark == '(' ? MarkBytes::kParen
                                                : MarkBytes::kStar;
        EXPECT_TRUE(marks.Has(expected)) << length << " " << mark << " " << at;
        EXPECT_FALSE(marks.Has(~expected & 15u)) << length << " " << mark << " " << at;
        EXPECT_TRUE(marks.HasAll(expected));
      }
    }
  }
}

TEST(MarkBytes, BytesPastTheEndDoNotCount) {
  // A line that was longer keeps its old bytes after its end; they are no part of it.
  SourceLine line = "x := 1; { comment } (* more *)";
  line.Truncate(7);
  EXPECT_FALSE(MarkBytes(line).Has(MarkBytes::kBraceOpen | MarkBytes::kBraceClose |
                                   MarkBytes::kParen | MarkBytes::kStar));
  EXPECT_FALSE(MarkBytes(SourceLine()).Has(15u));
}

TEST(MarkBytes, CombinesWithTheMarksOfCodes) {
  const MarkBytes none{SourceLine("begin")};
  EXPECT_FALSE(none.Has(MarkBytes::kStar));
  EXPECT_TRUE((none | MarkBytes::Of("\x1b*")).Has(MarkBytes::kStar));
  EXPECT_TRUE(
      (MarkBytes::Of("(") | MarkBytes::Of("*")).HasAll(MarkBytes::kParen | MarkBytes::kStar));
}

}  // namespace
}  // namespace listovane
