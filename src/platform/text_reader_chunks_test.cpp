// The reader takes a line a buffered run at a time; the lines must not depend on how
// the bytes arrive: a line, a CR LF pair or a long line split across reads, a Ctrl-Z
// at the start of a read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_reader.h"

namespace listovane {
namespace {

// Hands out at most `chunk` bytes per read.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string bytes, size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t n = std::min({size, chunk_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }
  void Rewind() override { at_ = 0; }
  std::optional<DateTime> Modified() const override { return std::nullopt; }

 private:
  std::string bytes_;
  size_t chunk_;
  size_t at_ = 0;
};

// The lines by the rules, one byte at a time: LF, CR LF or a lone CR ends a line, a
// Ctrl-Z ends the file, the first `keep` characters of a line are kept.
std::vector<std::string> ExpectedLines(const std::string& bytes, size_t keep) {
  std::vector<std::string> lines;
  size_t i = 0;
  const size_t end = std::min(bytes.find('\x1a'), bytes.size());
  while (i < end) {
    std::string line;
    while (i < end && bytes[i] != '\n' && bytes[i] != '\r') {
      if (line.size() < keep) line += bytes[i];
      ++i;
    }
    if (i < end && bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n') ++i;
    if (i < end) ++i;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ReadAll(const std::string& bytes, size_t chunk, size_t keep) {
  TextReader reader(std::make_unique<ChunkedSource>(bytes, chunk));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    SourceLine line;
    reader.ReadLine(line, keep);
    lines.push_back(line.str());
  }
  return lines;
}

TEST(TextReaderChunks, LinesDoNotDependOnHowTheBytesArrive) {
  // Lines of many lengths (0 to 300), each kind of line end, a NUL and a 0xFF byte.
  std::string bytes;
  const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
  for (int i = 0; i < 60; ++i) {
    bytes += std::string(static_cast<size_t>(i * 37 % 301), static_cast<char>('a' + i % 26));
    if (i % 7 == 0) bytes += std::string("\0\xff", 2);
    bytes += ends[i % 5];
  }
  for (const std::string& text :
       {bytes, bytes + "tail without an end", bytes + "x\x1ay\r\n", std::string("\x1a") + bytes}) {
    for (const size_t chunk : {1, 2, 3, 15, 16, 17, 100, 4096, 1 << 20}) {
      for (const size_t keep : {0, 1, 60, 120}) {
        ASSERT_EQ(ReadAll(text, chunk, keep), ExpectedLines(text, keep))
            << "chunk " << chunk << " keep " << keep;
      }
    }
  }
}

TEST(TextReaderChunks, ALineLongerThanTheBufferIsCutAndSkipped) {
  const std::string bytes = std::string(200000, 'x') + "\r\n" + "next\r\n";
  TextReader reader(std::make_unique<ChunkedSource>(bytes, 1 << 20));
  SourceLine line;
  reader.ReadLine(line);
  EXPECT_EQ(line.view(), std::string(120, 'x'));
  reader.ReadLine(line);
  EXPECT_EQ(line.view(), "next");
  EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace listovane
