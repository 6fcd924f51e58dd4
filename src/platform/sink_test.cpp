// The writing helpers of an output: bytes that fit its buffer without filling it go
// straight in, the rest through Write, so that the output writes the same buffers, in
// the same order and at the same byte, as if every piece had gone through Write.
#include "platform/sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bytes_view.h"
#include "platform/line_buffer.h"
#include "platform/memory_file_system.h"

namespace listovane {
namespace {

// Buffers like an output file, in a buffer small enough for the tests to reach its
// edges, and records each piece it writes out. With `show_room` false every byte comes
// through Write, as before the helpers had a shortcut.
class SmallBufferSink : public TextSink {
 public:
  SmallBufferSink(size_t capacity, bool show_room) : buffer_(capacity), show_room_(show_room) {
    Show(0);
  }

  void Write(std::string_view bytes) override {
    ++writes_;
    size_t used = Used();
    if (used + bytes.size() > buffer_.size()) {
      Flush();
      used = 0;
    }
    if (bytes.size() > buffer_.size()) {
      written_.emplace_back(bytes);
      return;
    }
    std::memcpy(buffer_.data() + used, bytes.data(), bytes.size());
    Show(used + bytes.size());
    if (Used() == buffer_.size()) Flush();
  }
  void Flush() override {
    if (Used() > 0) written_.emplace_back(buffer_.data(), Used());
    Show(0);
  }

  const std::vector<std::string>& written() const { return written_; }
  int writes() const { return writes_; }

 private:
  size_t Used() const {
    return show_room_ ? static_cast<size_t>(room_start() - buffer_.data()) : used_;
  }
  void Show(size_t used) {
    used_ = used;
    if (show_room_) SetRoom(buffer_.data() + used, buffer_.data() + buffer_.size());
  }

  std::vector<char> buffer_;
  bool show_room_;
  size_t used_ = 0;
  std::vector<std::string> written_;
  int writes_ = 0;
};

// One call of a helper, the same on every output it is made on.
struct Step {
  int helper;
  std::string text;
  int width;
};

void Take(const Step& step, TextSink& out) {
  switch (step.helper) {
    case 0:
      out.Append(step.text);
      break;
    case 1:
      out.Put(step.text.empty() ? '\0' : step.text[0]);
      break;
    case 2:
      out.EndLine();
      break;
    case 3:
      out.WriteLine(step.text);
      break;
    case 4:
      out.WriteRight(step.text, step.width);
      break;
    default:
      out.Write(step.text);
  }
}

std::vector<Step> RandomSteps(unsigned seed, size_t count, size_t longest) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> helper(0, 5);
  std::uniform_int_distribution<size_t> length(0, longest);
  std::uniform_int_distribution<int> width(0, 80);
  std::vector<Step> steps;
  for (size_t i = 0; i < count; ++i) {
    std::string text(length(random), 'a');
    for (char& letter : text) letter = static_cast<char>('a' + random() % 26);
    steps.push_back({helper(random), text, width(random)});
  }
  return steps;
}

TEST(TextSink, HelpersWriteTheSameBuffersAsWriteAloneAtEveryEdge) {
  // Buffers smaller than, as large as and larger than the pieces, and of one byte.
  for (const size_t capacity : {1u, 2u, 3u, 7u, 16u, 40u, 100u}) {
    const std::vector<Step> steps = RandomSteps(static_cast<unsigned>(capacity), 2000, 50);
    SmallBufferSink with_room(capacity, true), through_write(capacity, false);
    for (const Step& step : steps) {
      Take(step, with_room);
      Take(step, through_write);
      // The same number of pieces written after each step, and the same pieces at the
      // end: each piece goes out at the same step.
      ASSERT_EQ(with_room.written().size(), through_write.written().size()) << capacity;
    }
    with_room.Flush();
    through_write.Flush();
    EXPECT_EQ(with_room.written(), through_write.written()) << "capacity " << capacity;
    if (capacity >= 16) {
      EXPECT_LT(with_room.writes(), through_write.writes()) << "capacity " << capacity;
    }
  }
}

TEST(TextSink, AnOutputWithoutABufferGetsEveryByteThroughWrite) {
  StringSink out;
  out.Append("ab");
  out.Put('c');
  out.WriteLine("de");
  out.WriteRight("f", 3);
  out.EndLine();
  EXPECT_BYTES(out.bytes(), "abcde\r\n  f\r\n");
  EXPECT_EQ(out.RoomFor(0), nullptr);
}

// A line is put together straight in the buffer only where the longest line fits
// without filling it; either way the output writes the same buffers.
TEST(LineBuffer, PutsALineTogetherInTheRoomOnlyWhereTheLongestLineFits) {
  constexpr size_t kCapacity = 1000;
  const SourceLine line(std::string(120, 'x'));
  for (size_t used = 0; used < kCapacity; used += 7) {
    SmallBufferSink with_room(kCapacity, true), through_write(kCapacity, false);
    for (TextSink* out :
         {static_cast<TextSink*>(&with_room), static_cast<TextSink*>(&through_write)}) {
      out->Write(std::string(used, 'u'));
      LineBuffer buffer(*out);
      buffer.Append(line);
      buffer.Append(
          CodeText("\x1B"
                   "E"));
      buffer.AppendRight(SourceLine("{end  = 1}"), 76);
      buffer.EndLine();
      buffer.WriteTo(*out);
      out->Flush();
    }
    EXPECT_EQ(with_room.written(), through_write.written()) << used;
  }
}

// Lines of the lengths where the copy of a line changes its steps (a chunk of 16, the
// part copied whole, the capacity), with tabs, bytes above 7F and stale bytes past the
// end of a line that was longer before.
std::vector<SourceLine> EdgeLines() {
  std::vector<SourceLine> lines;
  for (const size_t length :
       {0u, 1u, 2u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 79u, 80u, 81u, 119u, 120u}) {
    std::string text(length, 'a');
    for (size_t i = 0; i < length; ++i) text[i] = "x\t\xC4 ;{}*\xFF"[i % 9];
    SourceLine line(std::string(120, '#'));
    line = text;
    lines.push_back(line);
  }
  return lines;
}

// A line without an annotation written straight into the room, or (where the room is
// too small) not at all, so that the caller puts it together piece by piece: either way
// the output writes the same buffers as with every byte through Write.
TEST(LineBuffer, WriteLineGivesTheSameBuffersAtEveryRoomAndLength) {
  constexpr size_t kCapacity = 400;
  for (const SourceLine& line : EdgeLines()) {
    for (size_t used = 0; used < kCapacity; used += 3) {
      SmallBufferSink with_room(kCapacity, true), through_write(kCapacity, false);
      with_room.Write(std::string(used, 'u'));
      through_write.Write(std::string(used, 'u'));
      const bool in_room = LineBuffer::WriteLine(line, with_room);
      // Room for the longest line and its end, in whole chunks, is asked for.
      EXPECT_EQ(in_room, kCapacity - used > 128) << used;
      if (!in_room) {
        LineBuffer buffer(with_room);
        buffer.Append(line);
        buffer.EndLine();
        buffer.WriteTo(with_room);
      }
      // As it was put together before there was a WriteLine: in one piece.
      EXPECT_FALSE(LineBuffer::WriteLine(line, through_write));
      LineBuffer pieces(through_write);
      pieces.Append(line);
      pieces.EndLine();
      pieces.WriteTo(through_write);
      // A second line after it: the bytes copied past the first line's end are not kept.
      with_room.WriteLine("z");
      through_write.WriteLine("z");
      with_room.Flush();
      through_write.Flush();
      ASSERT_EQ(with_room.written(), through_write.written())
          << "length " << line.length() << ", used " << used;
    }
  }
}

// Right-aligned text after blanks, on both sides of the field width stored without a
// test of its number of blanks, with lines that end inside the blanks stored past it.
TEST(LineBuffer, AppendRightPutsWidthMinusLengthBlanksFirst) {
  for (const int width : {-1, 0, 1, 2, 15, 16, 17, 66, 76, 79, 80, 81, 82, 96, 200}) {
    for (const std::string_view text : {"", "}", "{begin= 1}"}) {
      LineBuffer buffer;
      buffer.Append("ab");
      buffer.AppendRight(text, width);
      buffer.EndLine();
      StringSink out;
      buffer.WriteTo(out);
      const int blanks = std::max(0, width - static_cast<int>(text.size()));
      EXPECT_BYTES(out.bytes(), "ab" + std::string(static_cast<size_t>(blanks), ' ') +
                                    std::string(text) + "\r\n")
          << "width " << width << ", text " << text;
    }
  }
}

}  // namespace
}  // namespace listovane
