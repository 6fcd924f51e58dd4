#include "text/mark_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace listovane {
namespace {

TEST(MarkBytes, FindsEachMarkAnywhereInTheLine) {
  for (const int length : {1, 15, 16, 17, 31, 32, 33, 119, 120}) {
    for (const char mark : {'{', '}', '(', '*', '\''}) {
      for (const int at : {0, length / 2, length - 1}) {
        std::string text(static_cast<size_t>(length), 'x');
        text[static_cast<size_t>(at)] = mark;
        const MarkBytes marks{SourceLine(text)};
        const unsigned expected = mark == '{'   ? MarkBytes::kBraceOpen
                                  : mark == '}' ? MarkBytes::kBraceClose
                                  : mark == '(' ? MarkBytes::kParen
                                  : mark == '*' ? MarkBytes::kStar
                                                : MarkBytes::kQuote;
        EXPECT_TRUE(marks.Has(expected)) << length << " " << mark << " " << at;
        EXPECT_FALSE(marks.Has(~expected & MarkBytes::kAllMarks))
            << length << " " << mark << " " << at;
        EXPECT_TRUE(marks.HasAll(expected));
        EXPECT_EQ(marks, MarkBytes::Of(text));
      }
    }
  }
}

// The scan of 16 bytes at a time against the scan of each byte: every set of marks,
// in lines of every length up to the capacity, the marks at chunk edges included.
TEST(MarkBytes, TheChunkScanFindsWhatTheByteScanFinds) {
  const std::string kinds = "{}(*'";
  for (unsigned set = 0; set <= MarkBytes::kAllMarks; ++set) {
    for (size_t length = 0; length <= 120; ++length) {
      std::string text(length, 'x');
      size_t at = length / 2;
      for (size_t kind = 0; kind < kinds.size() && length > 0; ++kind) {
        if ((set & (1u << kind)) == 0) continue;
        text[at % length] = kinds[kind];
        at += 15;
      }
      const MarkBytes marks{SourceLine(text)};
      ASSERT_EQ(marks, MarkBytes::Of(text)) << set << " " << text;
    }
  }
}

TEST(MarkBytes, BytesPastTheEndDoNotCount) {
  // A line that was longer keeps its old bytes after its end; they are no part of it.
  SourceLine line = "x := 1; { comment } (* more *)";
  line.Truncate(7);
  EXPECT_FALSE(MarkBytes(line).Has(MarkBytes::kAllMarks));
  EXPECT_FALSE(MarkBytes(SourceLine()).Has(MarkBytes::kAllMarks));
  SourceLine quoted = "'a{(*}";
  quoted.Truncate(2);
  EXPECT_EQ(MarkBytes(quoted), MarkBytes::Of("'"));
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
