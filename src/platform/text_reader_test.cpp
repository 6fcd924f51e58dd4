/*
 * Checks how TextReader splits bytes into lines, on files held in memory. The earlier cases go
 * through Lines, which reads a text to its end, so one comparison covers the content of the lines,
 * their number and where reading stops. The last two drive a reader by hand to see its state
 * between calls, at the end and after Rewind.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_file_system.h"

namespace listovane {
namespace {

// AtEnd is asked before each read, so an empty file gives no lines rather than one empty line.
std::vector<std::string> Lines(const std::string& bytes, size_t keep = 120) {
  MemoryFileSystem files;
  files.AddFile("/work/a.pas", bytes);
  TextReader reader(files.OpenRead("/work/a.pas", FileRole::kSource));
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    SourceLine line;
    reader.ReadLine(line, keep);
    lines.push_back(line.str());
  }
  return lines;
}

using L = std::vector<std::string>;

TEST(TextReader, LinesEndAtLfCrLfOrALoneCr) {
  EXPECT_EQ(Lines("a\nb\r\nc\rd"), (L{"a", "b", "c", "d"}));
  EXPECT_EQ(Lines("a\r\n"), (L{"a"}));  // a final line end starts no empty line
  // The first CR ends "a"; the CR LF after it is one line end and closes an empty second line.
  EXPECT_EQ(Lines("a\r\r\n"), (L{"a", ""}));
  EXPECT_EQ(Lines("\n\n"), (L{"", ""}));
  EXPECT_EQ(Lines("\r\r\r"), (L{"", "", ""}));
  EXPECT_EQ(Lines(""), L{});
}

TEST(TextReader, CtrlZEndsTheFile) {
  // The literal is split because a hex escape takes every hex digit that follows: "\x1ac" would be
  // one escape.
  EXPECT_EQ(Lines("a\nb\x1a"
                  "c\nd\n"),
            (L{"a", "b"}));
  EXPECT_EQ(Lines("\x1a"
                  "abc"),
            L{});
}

TEST(TextReader, KeepsTheFirstCharactersOfALongLine) {
  const std::string longline(130, 'x');
  EXPECT_EQ(Lines(longline + "\nshort\n"), (L{std::string(120, 'x'), "short"}));
  EXPECT_EQ(Lines(longline + "\r\nshort", 60), (L{std::string(60, 'x'), "short"}));
  const std::string huge(3 << 20, 'y');  // longer than the read buffer
  EXPECT_EQ(Lines(huge + "\nend"), (L{std::string(120, 'y'), "end"}));
}

TEST(TextReader, EveryByteIsACharacter) {
  // The length is given because the constructor would otherwise stop at the leading NUL.
  const std::string bytes("\0\x9b\xff\t", 4);
  EXPECT_EQ(Lines(bytes + "\n"), (L{bytes}));
}

TEST(TextReader, ReadingAtTheEndGivesAnEmptyLineAndRewindStartsAgain) {
  MemoryFileSystem files;
  files.AddFile("/work/a.pas", "one\ntwo\n");
  TextReader reader(files.OpenRead("/work/a.pas", FileRole::kSource));
  SourceLine line;
  reader.ReadLine(line);
  reader.ReadLine(line);
  EXPECT_TRUE(reader.AtEnd());
  // Old text in the line shows that a read at the end clears it.
  line = "stale";
  reader.ReadLine(line);
  EXPECT_TRUE(line.empty());
  reader.Rewind();
  EXPECT_FALSE(reader.AtEnd());
  reader.ReadLine(line);
  EXPECT_EQ(line.view(), "one");
}

TEST(TextReader, RawLinesAreWholeAndReuseTheCallersString) {
  const std::string huge(3 << 20, 'y');  // longer than the read buffer
  MemoryFileSystem files;
  files.AddFile("/work/a.pas", "\t" + huge +
                                   "\r\nb\x1a"
                                   "c");
  TextReader reader(files.OpenRead("/work/a.pas", FileRole::kSource));
  std::string raw = "stale";
  reader.ReadRawLine(raw);
  EXPECT_EQ(raw, "\t" + huge);
  EXPECT_TRUE(reader.LastLineWasFirst());
  // The long line has grown the string; the same capacity after "b" shows its storage was kept.
  const size_t capacity = raw.capacity();
  reader.ReadRawLine(raw);
  EXPECT_EQ(raw, "b");
  EXPECT_FALSE(reader.LastLineWasFirst());
  EXPECT_EQ(raw.capacity(), capacity);
  EXPECT_TRUE(reader.AtEnd());
  reader.ReadRawLine(raw);
  EXPECT_EQ(raw, "");
  reader.Rewind();
  reader.ReadRawLine(raw);
  EXPECT_TRUE(reader.LastLineWasFirst());
}

}  // namespace
}  // namespace listovane
