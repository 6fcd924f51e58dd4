// Parts of escape sequences that both families share: the common commands, tab-stop
// lists and the bit images whose data a text preview passes over.
#include "preview/escape_commands.h"

namespace listovane::preview {

bool SkipUnmodelled(StreamReader& in, uint8_t command, const UnmodelledCommands& commands) {
  if (commands.one_parameter.find(static_cast<char>(command)) != std::string_view::npos) {
    in.Skip(1);
    return true;
  }
  if (commands.two_parameters.find(static_cast<char>(command)) != std::string_view::npos) {
    in.Skip(2);
    return true;
  }
  switch (command) {
    case 'K':  // bit images, one byte a column
    case 'L':
    case 'Y':
    case 'Z':
      SkipBitImage(in, 1);
      return true;
    case 'B':  // vertical tab stops, a list like the horizontal one
      SkipAscendingList(in);
      return true;
    default:
      return false;
  }
}

bool SharedEscape(uint8_t command, StreamReader& in, PrintHead& head) {
  PrintMode& mode = head.mode();
  uint8_t parameter = 0;
  switch (command) {
    case 'C':  // ESC C n: n lines; ESC C NUL n: n inches
      if (!in.Next(parameter)) return true;
      if (parameter != 0) {
        head.SetFormLength(parameter);
      } else if (in.Next(parameter)) {
        head.SetFormLengthInches(parameter);
      }
      return true;
    case 'N':
      if (in.Next(parameter)) head.SetPerforationSkip(parameter);
      return true;
    case 'O':
      head.CancelPerforationSkip();
      return true;
    case 'D':
      ReadTabStops(in, head);
      return true;
    case 'E':
      mode.emphasized = true;
      return true;
    case 'F':
      mode.emphasized = false;
      return true;
    case 'G':
      mode.double_strike = true;
      return true;
    case 'H':
      mode.double_strike = false;
      return true;
    case '-':
      if (in.Next(parameter)) mode.underline = SwitchOn(parameter);
      return true;
    case 'W':
      if (in.Next(parameter)) mode.wide = SwitchOn(parameter);
      return true;
    default:
      return false;
  }
}

void ReadTabStops(StreamReader& in, PrintHead& head) {
  head.ClearTabStops();
  uint8_t column = 0;
  int previous = 0;
  while (in.Next(column)) {
    if (column == 0 || column <= previous) return;
    head.AddTabStop(column);
    previous = column;
  }
}

void SkipAscendingList(StreamReader& in) {
  uint8_t value = 0;
  int previous = 0;
  while (in.Next(value)) {
    if (value == 0 || value <= previous) return;
    previous = value;
  }
}

void SkipBitImage(StreamReader& in, size_t bytes_per_column) {
  uint8_t low = 0;
  uint8_t high = 0;
  if (!in.Next(low) || !in.Next(high)) return;
  in.Skip((static_cast<size_t>(high) * 256 + low) * bytes_per_column);
}

}  // namespace listovane::preview
