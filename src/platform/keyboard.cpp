/*
 * Turns the bytes of a Keyboard into lines, path answers, numbers and upper-case keys. The line
 * readers take the LF with the line, so the next call starts on fresh input. End of input before
 * the first byte is kept apart from an empty line, except by ReadKeyboardLine, which returns ""
 * for both.
 */
#include "platform/keyboard.h"

#include <cctype>

#include "platform/io_error.h"

namespace listovane {

namespace {

constexpr std::string_view kRefusal = "Not a whole number, reenter";

// `byte` is the one already read: if it is the LF, nothing more is taken and the next line stays
// whole.
void DiscardRestOfLine(Keyboard& keyboard, int byte) {
  while (byte != '\n' && byte != kEndOfInput) byte = keyboard.ReadByte();
}

}  // namespace

std::string ReadKeyboardLine(Keyboard& keyboard, size_t keep) {
  return ReadKeyboardAnswer(keyboard, keep).value_or("");
}

std::optional<std::string> ReadKeyboardAnswer(Keyboard& keyboard, size_t keep) {
  std::string line;
  // Once bytes are dropped, a CR at the end of `line` came from inside the input: keeping 3 of
  // "ab\rcd" leaves "ab\r".
  bool dropped = false;  // bytes past `keep` were read
  int byte = keyboard.ReadByte();
  if (byte == kEndOfInput) return std::nullopt;
  for (; byte != kEndOfInput && byte != '\n'; byte = keyboard.ReadByte()) {
    if (line.size() < keep) {
      line.push_back(static_cast<char>(byte));
    } else {
      dropped = true;
    }
  }
  // A CR right before the LF belongs to the line end, not to the answer.
  if (!dropped && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

uint64_t Keyboard::SkipToLineEnd(int& last) {
  uint64_t count = 0;
  for (int c = ReadByte(); c != kEndOfInput && c != '\n'; c = ReadByte()) {
    last = c;
    ++count;
  }
  return count;
}

std::optional<PathAnswer> ReadPathAnswer(Keyboard& keyboard) {
  PathAnswer answer;
  int byte = keyboard.ReadByte();
  if (byte == kEndOfInput) return std::nullopt;
  int last = kEndOfInput;
  for (; byte != kEndOfInput && byte != '\n'; byte = keyboard.ReadByte()) {
    last = byte;
    ++answer.length;
    // Up to 4096 bytes are stored, one past the limit, so a full-length answer and its CR both
    // fit.
    if (answer.text.size() <= kLongestPathAnswer) {
      answer.text.push_back(static_cast<char>(byte));
    } else {
      // The byte in hand is already counted and in `last`, so only those after it are added.
      answer.length += keyboard.SkipToLineEnd(last);
      break;
    }
  }
  // A CR right before the LF belongs to the line end, not to the answer.
  if (last == '\r') {
    --answer.length;
    // Of 4097 bytes ending in CR, the CR was never stored: the length becomes 4096 and the text
    // stays.
    if (answer.text.size() > answer.length) answer.text.pop_back();
  }
  return answer;
}

long ReadWholeNumber(Keyboard& keyboard, Console& console, long low, long high) {
  for (;;) {
    int byte = keyboard.ReadByte();
    while (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n') byte = keyboard.ReadByte();
    if (byte == kEndOfInput) {
      throw IoError("cannot read a number from", "standard input", "end of input");
    }
    bool negative = false;
    if (byte == '+' || byte == '-') {
      negative = byte == '-';
      byte = keyboard.ReadByte();
    }
    bool digits = false;
    bool in_range = true;
    long value = 0;
    while (byte >= '0' && byte <= '9') {
      digits = true;
      // The value stops growing at 10000009 at most, so it cannot overflow; further digits are
      // read but mark the answer out of range.
      if (value <= 1000000) {
        value = value * 10 + (byte - '0');
      } else {
        in_range = false;
      }
      byte = keyboard.ReadByte();
    }
    DiscardRestOfLine(keyboard, byte);
    if (negative) value = -value;
    if (digits && in_range && value >= low && value <= high) return value;
    console.WriteLine(kRefusal);
  }
}

char ReadUpperKey(Keyboard& keyboard) {
  const int key = keyboard.ReadKey();
  // This comes before the cast, which would turn kEndOfInput into the byte 255.
  if (key == kEndOfInput) return kEnterKey;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
}

}  // namespace listovane
