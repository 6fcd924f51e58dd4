#include "run/output_line.h"

#include <gtest/gtest.h>

#include "bytes_view.h"
#include "platform/memory_file_system.h"
#include "platform/output_file.h"
#include "scratch_directory.h"

namespace listovane {
namespace {

struct OutputCase {
  const char* name;
  OutputChannel channel;
  AnnotationMode mode;
  const char* line;
  int line_length;  // as read, before codes were inserted
  std::string expected;
};

TEST(OutputLine, AnnotationLayoutsOnBothChannels) {
  PrinterCodes codes;
  codes[Code::kIndexTab] = "\t";
  const std::string note = "{begin= 1}";  // 10 characters
  constexpr auto kPrinter = OutputChannel::kPrinter;
  constexpr auto kFile = OutputChannel::kListingFile;
  constexpr auto kNone = AnnotationMode::kNone;
  constexpr auto kSame = AnnotationMode::kSameLine;
  constexpr auto kOwn = AnnotationMode::kOwnLine;
  const std::string long_line = "  if Balance_Due > Credit_Limit then Warn(Owner);";  // 49
  const std::string made_long(300, 'm');
  const char* const kLong = long_line.c_str();
  const char* const kMadeLong = made_long.c_str();
  const OutputCase cases[] = {
      {"printer, none", kPrinter, kNone, "begin", 5, "begin\r\n"},
      {"printer, same line", kPrinter, kSame, "begin", 5, "begin\t{begin= 1}\r\n"},
      {"printer, own line", kPrinter, kOwn, "begin", 5, "begin\r\n  \t{begin= 1}\r\n"},
      {"file, none", kFile, kNone, "begin", 5, "begin\r\n"},
      {"file, same line", kFile, kSame, "begin", 5, "begin" + std::string(61, ' ') + note + "\r\n"},
      // Inserted codes are not counted: the field is 76 minus the length as read.
      {"file, same line with codes", kFile, kSame, "<c>begin", 5,
       "<c>begin" + std::string(61, ' ') + note + "\r\n"},
      {"file, no room", kFile, kSame, "x", 70, "x" + note + "\r\n"},
      {"file, field equals annotation", kFile, kSame, "x", 66, "x" + note + "\r\n"},
      // Lines of several chunks, the second longer than a laid-out line takes whole.
      {"file, same line, long", kFile, kSame, kLong, 49,
       kLong + std::string(17, ' ') + note + "\r\n"},
      {"file, same line, made long by codes", kFile, kSame, kMadeLong, 100,
       kMadeLong + note + "\r\n"},
      {"file, own line", kFile, kOwn, "begin", 5,
       "begin\r\n" + std::string(66, ' ') + note + "\r\n"},
  };
  for (const auto& test_case : cases) {
    StringSink out;
    OutputLine(test_case.channel, test_case.line, {test_case.mode, note},
               static_cast<uint8_t>(test_case.line_length), codes, out);
    EXPECT_BYTES(out.bytes(), test_case.expected) << test_case.name;
  }
  // A file's buffer, where each line is put together in place, gets the same bytes.
  ScratchDirectory dir;
  RunFiles files;
  std::string expected;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    for (const auto& test_case : cases) {
      OutputLine(test_case.channel, test_case.line, {test_case.mode, note},
                 static_cast<uint8_t>(test_case.line_length), codes, out);
      expected += test_case.expected;
    }
    out.Finish();
    out.Commit();
  }
  EXPECT_BYTES(dir.Read("OUT"), expected);
}

// A line without an annotation goes straight into a file's buffer; through an output
// without one it is put together like an annotated line. Both give the line and CR LF.
TEST(OutputLine, LineWithoutAnnotationTheSameInTheBufferAndThroughWrite) {
  PrinterCodes codes;
  codes[Code::kIndexTab] = "\t";
  ScratchDirectory dir;
  RunFiles files;
  std::string expected;
  StringSink through_write;
  {
    OutputFile out(dir / "OUT", FileRole::kListing, files, /*lazy=*/false);
    // Long enough for the buffer to be written out, and filled to its edge, many times.
    for (int round = 0; round < 3000; ++round) {
      const size_t length = static_cast<size_t>(round * 7 % 121);
      std::string text(length, 'a');
      for (size_t i = 0; i < length; ++i) text[i] = "p\t\x84 ;(*"[(i + round) % 7];
      const OutputChannel channel =
          round % 2 == 0 ? OutputChannel::kPrinter : OutputChannel::kListingFile;
      const LineAnnotation none{AnnotationMode::kNone, "{stale= 9}"};
      OutputLine(channel, text, none, static_cast<uint8_t>(length), codes, out);
      OutputLine(channel, text, none, static_cast<uint8_t>(length), codes, through_write);
      expected += text + "\r\n";
    }
    out.Finish();
    out.Commit();
  }
  EXPECT_BYTES(through_write.bytes(), expected);
  EXPECT_EQ(dir.Read("OUT"), expected);
}

}  // namespace
}  // namespace listovane
