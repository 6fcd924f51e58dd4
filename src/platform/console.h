// The console screen: text, the banner's block characters, clearing and cursor placing,
// and the error reports of a run that goes on. On a terminal clearing and placing use
// ANSI sequences; elsewhere (a pipe, a log) clearing writes nothing and placing at
// column c writes c - 1 blanks.
#pragma once

#include <string>
#include <string_view>

namespace listovane {

constexpr std::string_view kProgramName = "listovane";

class Console {
 public:
  explicit Console(bool terminal) : terminal_(terminal) {}
  virtual ~Console() = default;

  void ClearScreen();
  // Column and row count from 1.
  void GotoXY(int column, int row);
  void Write(std::string_view text) { Emit(text); }
  void WriteLine(std::string_view text) {
    Emit(text);
    Emit("\n");
  }
  // One of the code page 437 block characters 220 to 223, shown as its Unicode form.
  void WriteBlock(unsigned char cp437);
  // One line on the error channel (standard error), after everything written so far:
  // the program's name, then `message`.
  void ReportError(std::string_view message) {
    EmitError(std::string(kProgramName) + ": " + std::string(message) + "\n");
  }

  bool terminal() const { return terminal_; }

 protected:
  virtual void Emit(std::string_view bytes) = 0;
  virtual void EmitError(std::string_view line) = 0;

 private:
  bool terminal_;
};

// Code page 437 block characters used by the banner.
constexpr unsigned char kLowerHalfBlock = 220;
constexpr unsigned char kLeftHalfBlock = 221;
constexpr unsigned char kRightHalfBlock = 222;
constexpr unsigned char kUpperHalfBlock = 223;

// A console that keeps what is written, for tests; never a terminal.
class MemoryConsole : public Console {
 public:
  MemoryConsole() : Console(false) {}
  const std::string& text() const { return text_; }
  const std::string& errors() const { return errors_; }
  void clear() { text_.clear(); }

 protected:
  void Emit(std::string_view bytes) override { text_.append(bytes); }
  void EmitError(std::string_view line) override { errors_.append(line); }

 private:
  std::string text_;
  std::string errors_;
};

}  // namespace listovane
