// Keyboard input: standard input read as lines, whole numbers and single keys.
// The rules (what is kept, skipped, refused) live in the free functions below, over
// the small byte interface that the host and the tests implement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace listovane {

constexpr int kEndOfInput = -1;
constexpr char kEnterKey = '\r';

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next byte of line input, or kEndOfInput.
  virtual int ReadByte() = 0;
  // One key without echo (raw on a terminal, else one byte of input), or kEndOfInput.
  virtual int ReadKey() = 0;
  // Attaches keyboard input to the console again: typed-ahead input is dropped on a
  // terminal, nothing is dropped from a pipe or a file.
  virtual void Reattach() = 0;
  // Discards the bytes of line input up to the next LF, which it takes too, or to the
  // end of input; returns how many it discarded before the LF, the last of them in
  // `last` (unchanged when none). In constant memory, however long the line.
  virtual uint64_t SkipToLineEnd(int& last);
};

// The bytes up to the next LF (a CR just before it dropped); the first `keep` are
// returned, the rest of the line is discarded. End of input before any byte: "".
std::string ReadKeyboardLine(Keyboard& keyboard, size_t keep);
// The same line, but nothing when input ends before any byte of it: an empty line that
// was typed (or piped) and input that has run out are told apart.
std::optional<std::string> ReadKeyboardAnswer(Keyboard& keyboard, size_t keep);

// The longest answer that can name a file or a directory: a longer one is a path that
// the host cannot open.
constexpr size_t kLongestPathAnswer = 4095;

// An answer that names a file or a directory, read as ReadKeyboardAnswer reads one.
struct PathAnswer {
  // The answer, whole when it is at most kLongestPathAnswer bytes; of a longer one,
  // which is read to its line end in constant memory, the first kLongestPathAnswer + 1.
  std::string text;
  uint64_t length = 0;  // of the whole answer
  bool too_long() const { return length > kLongestPathAnswer; }
};
// Nothing when input ends before any byte of the answer.
std::optional<PathAnswer> ReadPathAnswer(Keyboard& keyboard);

// Reads a whole number in [low, high]: blanks, tabs and line ends before it are skipped,
// then an optional sign and its digits; the rest of that line is discarded. An answer
// without digits or out of range is refused with "Not a whole number, reenter" and read
// again. Throws IoError when input ends while the number is awaited.
long ReadWholeNumber(Keyboard& keyboard, Console& console, long low, long high);

// One key in upper case; end of input counts as the Enter key.
char ReadUpperKey(Keyboard& keyboard);

// Scripted input for tests: line input and keys come from one byte string.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::string input = {}) : input_(std::move(input)) {}
  int ReadByte() override {
    return at_ < input_.size() ? static_cast<unsigned char>(input_[at_++]) : kEndOfInput;
  }
  int ReadKey() override { return ReadByte(); }
  void Reattach() override { ++reattached_; }
  int reattached() const { return reattached_; }
  std::string_view rest() const { return std::string_view(input_).substr(at_); }

 private:
  std::string input_;
  size_t at_ = 0;
  int reattached_ = 0;
};

}  // namespace listovane
