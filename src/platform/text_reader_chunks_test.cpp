// The reader takes a line a buffered run at a time; the lines must not depend on how
// the bytes arrive: a line, a CR LF pair or a long line split across reads, a Ctrl-Z
// at the start of a read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chunked_source_testing.h"
#include "platform/text_reader.h"
#include "text/decode_line.h"
#include "text/mark_bytes.h"

namespace listovane {
namespace {

using testing::ChunkedSource;

// The lines by the rules, one byte at a time: LF, CR LF or a lone CR ends a line, a
// Ctrl-Z ends the file, the first `keep` characters of a line are kept.
std::vector<std::string> ExpectedLines(const std::string& bytes, size_t keep) {
  std::vector<std::string> lines;
  size_t at = 0;
  const size_t end = std::min(bytes.find('\x1a'), bytes.size());
  while (at < end) {
    std::string line;
    while (at < end && bytes[at] != '\n' && bytes[at] != '\r') {
      if (line.size() < keep) line += bytes[at];
      ++at;
    }
    if (at < end && bytes[at] == '\r' && at + 1 < end && bytes[at + 1] == '\n') ++at;
    if (at < end) ++at;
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

// The lines as NextRawLine gives them, each copied before the next read, a long one
// with the pieces NextLinePiece gives after its head; also checks that only the first
// counts as the file's first, and that a head stays as it was while the pieces come.
std::vector<std::string> RawLines(const std::string& bytes, size_t chunk) {
  TextReader reader(std::make_unique<ChunkedSource>(bytes, chunk));
  std::vector<std::string> lines;
  std::string_view line = "stale";
  while (reader.NextRawLine(line)) {
    EXPECT_EQ(reader.LastLineWasFirst(), lines.empty());
    std::string whole(line);
    if (reader.LineGoesOn()) {
      EXPECT_EQ(line.size(), TextReader::kLongLineHead);
      for (std::string_view piece; reader.NextLinePiece(piece);) {
        EXPECT_FALSE(piece.empty());
        whole += piece;
      }
      EXPECT_EQ(line, std::string_view(whole).substr(0, TextReader::kLongLineHead));
    }
    EXPECT_FALSE(reader.LineGoesOn());
    lines.push_back(whole);
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.NextRawLine(line));
  return lines;
}

// The bytes of the reader's buffer: where a line, its line end or a Ctrl-Z meets the
// end of a read.
constexpr size_t kBuffer = size_t{64} * 1024;

// A short first line, then one whose line end `end` begins `shift` bytes after the
// buffer's end (negative: before it), then short lines with a tab and a byte above 7F.
std::string AcrossTheBufferEnd(long shift, const std::string& end) {
  std::string bytes = "first\tline\r\n";
  bytes.resize(static_cast<size_t>(static_cast<long>(kBuffer) + shift), 'x');
  bytes += end + "next\xC3\xA9" + end + "\t" + end + end + "last";
  return bytes;
}

TEST(TextReaderChunks, RawLinesAreWholeWhereverTheReadsEnd) {
  std::vector<std::string> texts;
  for (const char* end : {"\r\n", "\n", "\r", "\x1a", "\r\x1a"}) {
    for (long shift = -3; shift <= 3; ++shift) texts.push_back(AcrossTheBufferEnd(shift, end));
  }
  // Lines longer than the buffer, one of them ended by its last byte.
  texts.push_back(std::string(3 * kBuffer + 5, 'y') + "\r\nshort\n" +
                  std::string(2 * kBuffer - 7, 'z') + "\r");
  texts.emplace_back(kBuffer, 'w');
  texts.emplace_back();
  texts.emplace_back("\x1a");
  texts.emplace_back("\r\n");
  for (const std::string& text : texts) {
    const std::vector<std::string> expected = ExpectedLines(text, std::string::npos);
    for (const size_t chunk : {size_t{1} << 20, kBuffer, kBuffer - 1, size_t{1000}, size_t{7}}) {
      ASSERT_EQ(RawLines(text, chunk), expected)
          << "chunk " << chunk << ", " << text.size() << " bytes ending in "
          << text.substr(text.size() - std::min<size_t>(text.size(), 8));
    }
  }
}

// A line up to the head's length is read whole; a longer one gives its head, then its
// pieces, or is passed over by the next read or AtEnd when they are not taken, at each
// kind of line end and wherever the reads end.
TEST(TextReaderChunks, ALongLineComesInPiecesOrIsPassedOver) {
  constexpr size_t kHead = TextReader::kLongLineHead;
  for (const size_t length : {kHead - 1, kHead, kHead + 1, 3 * kBuffer + 5}) {
    std::string long_line(length, 'x');
    for (size_t at = 0; at < length; at += 4099) long_line[at] = static_cast<char>('a' + at % 26);
    for (const std::string end : {"\r\n", "\n", "\r", "\x1a", ""}) {
      const bool next_follows = end != "\x1a" && !end.empty();
      const std::string text = "a\r\n" + long_line + end + (next_follows ? "next\r\n" : "");
      for (const size_t chunk : {size_t{1} << 20, kBuffer - 1, size_t{7}}) {
        for (const bool take_pieces : {true, false}) {
          SCOPED_TRACE(::testing::Message()
                       << length << " bytes, end " << end.size() << " bytes, chunk " << chunk
                       << (take_pieces ? ", pieces taken" : ""));
          TextReader reader(std::make_unique<ChunkedSource>(text, chunk));
          std::string_view line;
          ASSERT_TRUE(reader.NextRawLine(line));
          EXPECT_EQ(line, "a");
          ASSERT_TRUE(reader.NextRawLine(line));
          EXPECT_EQ(line, std::string_view(long_line).substr(0, kHead));
          EXPECT_EQ(reader.LineGoesOn(), length > kHead);
          if (take_pieces) {
            std::string rest;
            for (std::string_view piece; reader.NextLinePiece(piece);) rest += piece;
            EXPECT_EQ(std::string(line) + rest, long_line);
            EXPECT_FALSE(reader.LineGoesOn());
          }
          EXPECT_EQ(reader.AtEnd(), !next_follows);
          EXPECT_EQ(reader.NextRawLine(line), next_follows);
          if (next_follows) {
            EXPECT_EQ(line, "next");
          }
          EXPECT_FALSE(reader.NextRawLine(line));
        }
      }
    }
  }
}

TEST(TextReaderChunks, TheRawLineStaysUntilTheNextRead) {
  // The line end of the second line takes the buffer's last bytes, or all but one; a
  // look at what follows refills the buffer.
  struct Case {
    long shift;
    const char* end;
  };
  for (const Case& test_case : {Case{-1, "\r"}, Case{-1, "\n"}, Case{-2, "\r\n"}, Case{-2, "\n"}}) {
    const std::string text = AcrossTheBufferEnd(test_case.shift, test_case.end) + "\r\nend";
    TextReader reader(std::make_unique<ChunkedSource>(text, 1 << 20));
    std::string_view line;
    ASSERT_TRUE(reader.NextRawLine(line));
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(line, "first\tline");
    ASSERT_TRUE(reader.NextRawLine(line));
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(
        line,
        std::string(static_cast<size_t>(static_cast<long>(kBuffer) + test_case.shift) - 12, 'x'))
        << test_case.shift << " " << test_case.end;
  }
}

// Lines that put each mark, and each byte next to the marks' values, at the edges of the
// 16-byte chunks and of the cut at 120, in lines of every length from 0 to 140, plain and
// with a tab or a byte above 7F.
std::string MarkedLines() {
  std::string text;
  for (size_t length = 0; length <= 140; ++length) {
    for (const char mark : {'\'', '{', '}', '(', '*', '&', ')', '+', 'z', '|', '~'}) {
      for (const size_t at :
           {size_t{0}, size_t{1}, size_t{14}, size_t{15}, size_t{16}, size_t{17}, size_t{31},
            size_t{32}, size_t{118}, size_t{119}, size_t{120}, size_t{121}, length - 1}) {
        if (at >= length) continue;
        std::string line(length, 'a');
        line[at] = mark;
        text += line + "\r\n";
        if (at % 3 == 0) text += "\t" + line + "\n";
        if (at % 3 == 1) text += line.substr(0, at) + "\xC3\xA9" + line.substr(at) + "\n";
        // With a second mark a chunk or more further on.
        if (at % 3 == 2) text += line + "')"[at % 2] + std::string(16 * (at % 4), 'b') + "{\r\n";
      }
    }
  }
  return text;
}

// The marks NextLine gives against those of the bytes, line by line (`raw`, the lines
// of `text`): the raw line's where the reader's scan found them, the decoded line's
// always. Returns how many lines had the raw line's marks.
size_t CheckLineMarks(const std::string& text, const std::vector<std::string>& raw, size_t chunk,
                      const LineDecoding& decoding, size_t keep) {
  TextReader reader(std::make_unique<ChunkedSource>(text, chunk));
  reader.SetDecoding(decoding);
  std::string_view read;
  SourceLine line;
  LineMarks marks;
  size_t known = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    EXPECT_TRUE(reader.NextLine(read, line, marks, keep)) << "line " << i;
    // A line longer than a head gives its head, which holds every character kept.
    if (read != std::string_view(raw[i]).substr(0, TextReader::kLongLineHead)) {
      ADD_FAILURE() << "line " << i << ": " << read;
      return known;
    }
    if (marks.raw) {
      ++known;
      EXPECT_EQ(*marks.raw, MarkBytes::Of(raw[i])) << "line " << i << ": " << raw[i];
    }
    SourceLine decoded;
    DecodeLine(raw[i], decoding, i == 0, decoded, keep);
    EXPECT_EQ(line.view(), decoded.view()) << "line " << i;
    EXPECT_EQ(marks.line, MarkBytes::Of(decoded.view())) << "line " << i << ": " << raw[i];
  }
  EXPECT_FALSE(reader.NextLine(read, line, marks, keep));
  EXPECT_FALSE(marks.raw.has_value());
  EXPECT_EQ(marks.line, MarkBytes());
  return known;
}

// The marks that come with a line are those a scan of its bytes finds, whether the
// reader's own scan found them (a line wholly in the buffer, which passes as it is and
// is not cut) or a scan of the decoded line did (a tab, a byte above 7F, a cut line, a
// line at the buffer's end or over two reads).
TEST(TextReaderChunks, LineMarksAreThoseOfTheLinesBytes) {
  const std::string text = MarkedLines();
  ASSERT_GT(text.size(), 4 * kBuffer);  // lines meet the buffer's end at many offsets
  const std::vector<std::string> raw = ExpectedLines(text, std::string::npos);
  const LineDecoding decodings[] = {{}, {.expand_tabs = true, .utf8 = true}};
  for (const LineDecoding& decoding : decodings) {
    for (const size_t keep : {size_t{120}, size_t{60}}) {
      for (const size_t chunk : {size_t{1} << 20, kBuffer - 1, size_t{1000}, size_t{7}}) {
        const size_t known = CheckLineMarks(text, raw, chunk, decoding, keep);
        // Reads of a whole buffer leave most lines wholly in it, whose marks come from
        // the reader's scan; reads of a few bytes leave few.
        if (chunk >= 1000) {
          EXPECT_GT(known, raw.size() * 9 / 10) << chunk;
        } else {
          EXPECT_LT(known, raw.size() / 10) << chunk;
        }
      }
    }
  }
}

// Short marked lines, and the Ctrl-Z or last line that ends the file, at each offset
// from the buffer's end, after a line of filler.
TEST(TextReaderChunks, LineMarksAtTheBufferEnd) {
  std::string lines;
  for (const char* line :
       {"", "{", "'", "a(*", "}\t", "x:=y*(z)", "(*\xC3\xA9*)", "{ 16 bytes wide"}) {
    lines += std::string(line) + "\r\n";
  }
  for (size_t filler = kBuffer - 100; filler <= kBuffer + 2; ++filler) {
    for (const char* end : {"", "\x1a", "{\x1a", "(*\r", "'\n\x1a"}) {
      const std::string text = std::string(filler, 'x') + "(\n" + lines + end;
      const std::vector<std::string> raw = ExpectedLines(text, std::string::npos);
      for (const size_t chunk : {size_t{1} << 20, kBuffer}) {
        CheckLineMarks(text, raw, chunk, {.expand_tabs = true, .utf8 = true}, 120);
        CheckLineMarks(text, raw, chunk, {}, 120);
      }
    }
  }
}

// A read shorter than the one before leaves the earlier bytes, a line end after them, in
// the buffer past the new ones: the last line, without a line end, is all the new bytes.
TEST(TextReaderChunks, ALastShortReadEndsItsLineAtItsBytes) {
  for (size_t tail = 0; tail <= 40; ++tail) {
    constexpr size_t kRead = 1000;
    const std::string text =
        std::string(kRead - 1, 'x') + "\n" + std::string(tail, 'y') + (tail > 3 ? "{" : "");
    const std::vector<std::string> raw = ExpectedLines(text, std::string::npos);
    ASSERT_EQ(RawLines(text, kRead), raw) << tail;
    CheckLineMarks(text, raw, kRead, {}, 120);
    CheckLineMarks(text, raw, kRead, {.expand_tabs = true, .utf8 = true}, 120);
  }
}

// Builds a text from pieces picked by a fixed generator: words, blanks, line ends of
// each kind, tabs, NULs, Ctrl-Z (rarely), well-formed and ill-formed UTF-8, code page
// 437 bytes, long runs that reach past the cut.
std::string RandomText(uint32_t seed, size_t pieces) {
  static const char* const kPieces[] = {
      "begin", " ",        "  x := y;", "\r\n",         "\n",           "\r",           "\t",
      "{ c }", "(* *)",    "'s'",       "\xC3\xA9",     "\xE2\x94\x80", "\xEF\xBB\xBF", "\xFF",
      "\x80",  "\xE2\x94", "\x82",      "PROCEDURE P;", "\r\r\n"};
  std::string text;
  uint32_t state = seed * 2654435761u + 1;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (size_t i = 0; i < pieces; ++i) {
    const uint32_t pick = next() % 100;
    if (pick < 1) {
      text += std::string(1, '\0');
    } else if (pick < 3) {
      text += std::string(100 + next() % 150, 'a');
    } else if (pick == 3 && next() % 8 == 0) {
      text += '\x1a';
    } else {
      text += kPieces[next() % std::size(kPieces)];
    }
  }
  return text;
}

TEST(TextReaderChunks, DecodedLinesAreTheDecodingsOfTheRawLines) {
  const LineDecoding decodings[] = {
      {}, {.expand_tabs = true}, {.utf8 = true}, {.expand_tabs = true, .utf8 = true}};
  for (uint32_t seed = 0; seed < 300; ++seed) {
    std::string text = RandomText(seed, seed < 200 ? 60 : seed < 290 ? 4000 : 40000);
    if (seed % 5 == 0) text = "\xEF\xBB\xBF" + text;  // an opening byte-order mark
    const std::vector<std::string> raw = ExpectedLines(text, std::string::npos);
    const size_t chunk = seed % 3 == 0 ? 5 : seed % 3 == 1 ? 4096 : size_t{1} << 20;
    for (const LineDecoding& decoding : decodings) {
      for (const size_t keep : {size_t{120}, size_t{60}}) {
        TextReader reader(std::make_unique<ChunkedSource>(text, chunk));
        reader.SetDecoding(decoding);
        std::string_view read;
        SourceLine line;
        for (size_t i = 0; i < raw.size(); ++i) {
          ASSERT_TRUE(reader.NextLine(read, line, keep)) << "seed " << seed << " line " << i;
          ASSERT_EQ(read, raw[i]) << "seed " << seed << " line " << i;
          SourceLine expected;
          DecodeLine(raw[i], decoding, i == 0, expected, keep);
          ASSERT_EQ(line.view(), expected.view()) << "seed " << seed << " line " << i;
        }
        line = "stale";
        EXPECT_FALSE(reader.NextLine(read, line, keep));
        EXPECT_TRUE(line.empty());
        EXPECT_TRUE(read.empty());
      }
    }
  }
}

}  // namespace
}  // namespace listovane
