#include "run/output_line.h"

#include <gtest/gtest.h>

#include "bytes_view.h"
#include "platform/memory_file_system.h"
#include "run/run_state.h"

namespace listovane {
namespace {

struct OutputCase {
  const char* name;
  int16_t choice;
  uint8_t mode;
  const char* line;
  int line_length;  // as read, before codes were inserted
  std::string expected;
};

TEST(OutputLine, AnnotationLayoutsOnBothChannels) {
  PrinterCodes codes;
  codes[Code::IndexTab] = "\t";
  const std::string note = "{begin= 1}";  // 10 characters
  const OutputCase cases[] = {
      {"printer, none", 1, 0, "begin", 5, "begin\r\n"},
      {"printer, same line", 1, 1, "begin", 5, "begin\t{begin= 1}\r\n"},
      {"printer, own line", 1, 2, "begin", 5, "begin\r\n  \t{begin= 1}\r\n"},
      {"file, none", -1, 0, "begin", 5, "begin\r\n"},
      {"file, same line", -1, 1, "begin", 5, "begin" + std::string(61, ' ') + note + "\r\n"},
      // Inserted codes are not counted: the field is 76 minus the length as read.
      {"file, same line with codes", -1, 1, "<c>begin", 5,
       "<c>begin" + std::string(61, ' ') + note + "\r\n"},
      {"file, no room", -1, 1, "x", 70, "x" + note + "\r\n"},
      {"file, field equals annotation", -1, 1, "x", 66, "x" + note + "\r\n"},
      {"file, own line", -1, 2, "begin", 5,
       "begin\r\n" + std::string(66, ' ') + note + "\r\n"},
      {"no printing", 0, 1, "begin", 5, ""},
  };
  for (const auto& c : cases) {
    StringSink out;
    uint8_t mode = c.mode;
    OutputLine(c.choice, mode, c.line, note, static_cast<uint8_t>(c.line_length), codes, out);
    EXPECT_BYTES(out.bytes(), c.expected) << c.name;
    EXPECT_EQ(mode, kNoAnnotation) << c.name;
  }
}

}  // namespace
}  // namespace listovane
