#include "run/source_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.h"

namespace listovane {
namespace {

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
  for (const Case& c : cases) {
    const EncodingDecision d = Decide(c.bytes, c.setting);
    EXPECT_EQ(d.utf8, c.utf8) << c.name;
    EXPECT_EQ(d.replaced, c.replaced) << c.name;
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
