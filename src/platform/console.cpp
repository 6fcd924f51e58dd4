/*
 * Turns screen operations into bytes and hands them to Emit, which a derived console supplies;
 * only clearing and cursor placing depend on whether the output is a terminal.
 */
#include "platform/console.h"

#include <string>

namespace listovane {

void Console::ClearScreen() {
  if (terminal_) Emit("\x1b[2J\x1b[H");
}

void Console::GotoXY(int column, int row) {
  if (terminal_) {
    // The sequence takes the row first, the reverse of the parameter order.
    Emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  } else if (column > 1) {
    Emit(std::string(static_cast<size_t>(column - 1), ' '));
  }
}

void Console::WriteBlock(unsigned char cp437) {
  switch (cp437) {
    case kLowerHalfBlock:
      Emit("\u2584");
      break;
    case kLeftHalfBlock:
      Emit("\u258C");
      break;
    case kRightHalfBlock:
      Emit("\u2590");
      break;
    case kUpperHalfBlock:
      Emit("\u2580");
      break;
    default:
      Emit(std::string_view(reinterpret_cast<const char*>(&cp437), 1));
      break;
  }
}

}  // namespace listovane
