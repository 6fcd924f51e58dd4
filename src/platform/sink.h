// A byte channel the run writes to: the printer, the listing file or the copy file.
// Bytes pass unchanged; a line end is CR LF. A failed write throws IoError.
#pragma once

#include <string_view>

namespace listovane {

// An output replaces what it stands for whole or not at all. When everything else of
// the run has succeeded, CommitOutputs (output_commit.h) calls Finish() on each output
// in the order printer, listing file, copy file, then Commit() on each in that order.
// An output that is destroyed without having been committed aborts itself: the run
// failed or stopped, and nothing of what it wrote may take the place of an earlier file.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Pushes buffered bytes out; throws IoError when they cannot be written.
  virtual void Flush() {}
  // Does what can still fail before the output may take its place: the last bytes
  // written, a file closed, a printer command's input closed and its exit status 0.
  // May take time (a command runs to its end). Throws IoError.
  virtual void Finish() { Flush(); }
  // Gives the finished output its place: a temporary file is renamed to its real name.
  // Quick, since it runs with the terminating signals held. Throws IoError.
  virtual void Commit() {}
  // Gives the output up: a temporary file is removed; what went straight to a device is
  // pushed out as far as it goes; a running printer command is sent SIGTERM before its
  // input is closed. Never throws.
  virtual void Abort() noexcept {}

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
