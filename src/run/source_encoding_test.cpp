#include "run/source_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bytes_view.h"
#include "platform/chunked_source_testing.h"
#include "platform/memory_file_system.h"
#include "text/utf8.h"

namespace listovane {
namespace {

using testing::ChunkedSource;
using testing::Readable;

EncodingDecision Decide(const std::string& bytes, EncodingSetting setting) {
  MemoryFileSystem files;
  files.AddFile("/work/a.pas", bytes);
  TextReader reader(files.OpenRead("/work/a.pas", FileRole::kSource));
  const EncodingDecision decision = DecideEncoding(reader, setting);
  // The reader is back at the first line.
  std::string first;
  reader.ReadRawLine(first);
  EXPECT_EQ(first, bytes.substr(0, bytes.find_first_of("\r\n\x1a")));
  return decision;
}

TEST(SourceEncoding, TheWholeFileDecidesUnlessTheSettingDoes) {
  using S = EncodingSetting;
  struct Case {
    const char* name;
    std::string bytes;
    S setting;
    bool utf8;
    int64_t replaced;
  };
  const std::string box = "\xE2\x94\x80";  // ─
  const std::string euro = "\xE2\x82\xAC";
  const Case cases[] = {
      {"ASCII only", "program p;\r\nend.\r\n", S::kDecide, false, 0},
      {"box drawing", "{ " + box + box + " }\r\n", S::kDecide, true, 0},
      {"accented letters", "{ caf\xC3\xA9 }\n", S::kDecide, true, 0},
      {"a character the code page lacks, counted", "{ " + euro + " }\n" + euro, S::kDecide, true,
       2},
      {"an opening byte-order mark alone", "\xEF\xBB\xBFprogram p;\n", S::kDecide, true, 0},
      {"code page 437 text stays bytes", "{ \xC9\xCD\xBB caf\x82 }\n", S::kDecide, false, 0},
      {"one ill-formed byte late in the file", "{ " + box + " }\n\n\xFF\n", S::kDecide, false, 0},
      {"past a Ctrl-Z nothing counts", "{ " + box + " }\x1a\xFF", S::kDecide, true, 0},
      {"cp437 reads UTF-8 as bytes", "{ " + box + " }\n", S::kCp437, false, 0},
      {"cp437 with an ill-formed byte", "{ " + box + " \xFF }\n", S::kCp437, false, 0},
      {"utf-8 converts ill-formed bytes, each counted", "{ \xFF\xE2\x94 " + euro + " }\n", S::kUtf8,
       true, 4},
      {"utf-8 on ASCII", "program p;\n", S::kUtf8, true, 0},
  };
  for (const Case& test_case : cases) {
    const EncodingDecision decision = Decide(test_case.bytes, test_case.setting);
    EXPECT_EQ(decision.utf8, test_case.utf8) << test_case.name;
    EXPECT_EQ(decision.replaced, test_case.replaced) << test_case.name;
  }
}

// The decision as made from the census of each line, read one by one: what the bytes taken
// as they come must give.
EncodingDecision DecideByLines(const std::string& bytes, EncodingSetting setting) {
  if (setting == EncodingSetting::kCp437) return {};
  TextReader reader(std::make_unique<ChunkedSource>(bytes, 1 << 20));
  Utf8Census census;
  std::string line;
  while (!reader.AtEnd()) {
    reader.ReadRawLine(line);
    CountUtf8(line, reader.LastLineWasFirst(), census);
  }
  if (setting == EncodingSetting::kUtf8) return {true, census.no_form + census.ill_formed};
  if (census.ill_formed == 0 && census.above_ascii) return {true, census.no_form};
  return {};
}

TEST(SourceEncoding, TheBytesDecideAsTheLinesWould) {
  constexpr size_t kBuffer = size_t{64} * 1024;  // the reader's
  const std::string ascii(200000, 'a');
  const std::string box = "\xE2\x94\x80";
  std::vector<std::string> texts = {
      "",
      "\x1a",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\r\n\xEF\xBB\xBF",  // a mark opens the file, another the second line
      "\r\n\xEF\xBB\xBF",
      "\x1a\xEF\xBB\xBF",
      "\xEF\xBB\x1a\xBF",
      "\xE2\x1a\x94\x80",  // a Ctrl-Z cuts a sequence
      "\xE2\r\x94\x80",    // so does a line end
      "\xE2\x94\n\x80",
      ascii + "\xC3\xA9",  // the only byte above 7F in the last read
      ascii + "\xFF",
      ascii + "\xE2\x82\xAC\n",
      "\xFF" + ascii,
  };
  // A sequence, whole or cut short, across the end of the reader's buffer.
  for (size_t before = 1; before <= 4; ++before) {
    for (const std::string& tail :
         {box, std::string("\xE2\x94") + "A", std::string("\xF0\x9F\x98\x80")}) {
      texts.push_back(std::string(kBuffer - before, 'x') + tail + "\r\n" + box);
    }
  }
  // Text of every kind of piece.
  const char* const parts[] = {"begin ",    "\r\n",     "\n",           "\r",   "\t",
                               box.c_str(), "\xC3\xA9", "\xE2\x82\xAC", "\xFF", "\x80",
                               "\xE2\x94",  "\x82",     "\xEF\xBB\xBF", "\x1a"};
  uint32_t state = 11;
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = 0; i < 50; ++i) {
      state = state * 1664525u + 1013904223u;
      const size_t pick = (state >> 8) % std::size(parts);
      // A Ctrl-Z and bytes that are not UTF-8 now and then only, so that many texts are.
      if (pick >= 8 && (state >> 20) % 6 != 0) continue;
      text += parts[pick];
    }
    texts.push_back(text);
  }
  using S = EncodingSetting;
  for (const std::string& text : texts) {
    for (const S setting : {S::kDecide, S::kUtf8, S::kCp437}) {
      const EncodingDecision expected = DecideByLines(text, setting);
      // Reads of a few bytes each on the short texts, of many on the long ones.
      const std::vector<size_t> chunks = text.size() < 1000
                                             ? std::vector<size_t>{1, 2, 3, 1 << 20}
                                             : std::vector<size_t>{4095, kBuffer - 1, 1 << 20};
      for (const size_t chunk : chunks) {
        TextReader reader(std::make_unique<ChunkedSource>(text, chunk));
        const EncodingDecision decision = DecideEncoding(reader, setting);
        ASSERT_EQ(decision.utf8, expected.utf8)
            << Readable(text.substr(0, 200)) << " chunk " << chunk;
        ASSERT_EQ(decision.replaced, expected.replaced)
            << Readable(text.substr(0, 200)) << " chunk " << chunk;
        // Rewound: the first line is read again, as the file's first.
        std::string_view first;
        if (reader.NextRawLine(first)) {
          EXPECT_EQ(first, text.substr(0, std::min(text.find_first_of("\r\n\x1a"),
                                                   TextReader::kLongLineHead)));
          EXPECT_TRUE(reader.LastLineWasFirst());
        }
      }
    }
  }
}

TEST(SourceEncoding, SettingIsMatchedExactly) {
  EXPECT_EQ(EncodingSettingFrom("cp437"), EncodingSetting::kCp437);
  EXPECT_EQ(EncodingSettingFrom("utf-8"), EncodingSetting::kUtf8);
  for (const char* other : {"", "UTF-8", "utf8", "CP437", " cp437", "latin1"}) {
    EXPECT_EQ(EncodingSettingFrom(other), EncodingSetting::kDecide) << other;
  }
}

}  // namespace
}  // namespace listovane
