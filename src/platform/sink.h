// A byte channel the run writes to: the printer, the listing file or the copy file.
// Bytes pass unchanged; a line end is CR LF. A failed write throws IoError.
#pragma once

#include <string_view>

namespace listovane {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Pushes buffered bytes out; throws IoError when they cannot be written.
  virtual void Flush() {}

  void Put(char c) { Write(std::string_view(&c, 1)); }
  void EndLine() { Write("\r\n"); }
  void WriteLine(std::string_view bytes) {
    Write(bytes);
    EndLine();
  }
  // Writes `text` right-aligned in a field of `width` characters: width minus the
  // text's length blanks first, none when the field is not wider than the text.
  void WriteRight(std::string_view text, int width);
};

// Receives and drops everything: the channel of a run that prints nothing.
class NullSink : public TextSink {
 public:
  void Write(std::string_view) override {}
};

}  // namespace listovane
