// Escape sequences of Epson ESC/P on the 9-pin printers of profiles 1, 2 and 4.
// Commands that change nothing the preview shows (line spacing, graphics, character
// sets) are read with their parameters and passed over, as the printer reads them.
#include <string_view>

#include "preview/escape_commands.h"
#include "text/control_bytes.h"

namespace listovane::preview {

namespace {

// ESC ! n, the master select: one bit for each mode.
constexpr uint8_t kMasterElite = 0x01;
constexpr uint8_t kMasterCondensed = 0x04;
constexpr uint8_t kMasterEmphasized = 0x08;
constexpr uint8_t kMasterDoubleStrike = 0x10;
constexpr uint8_t kMasterWide = 0x20;
constexpr uint8_t kMasterItalic = 0x40;
constexpr uint8_t kMasterUnderline = 0x80;

constexpr UnmodelledCommands kEpsonUnmodelled = {.one_parameter = "/3AIJRSUijkmprstx ",
                                                 .two_parameters = "$\\?ef"};

// A parameter given as a small number or as its digit ("2" or 2).
int DigitOrNumber(uint8_t parameter) {
  return parameter >= '0' && parameter <= '9' ? parameter - '0' : parameter;
}

void MasterSelect(PrintMode& mode, uint8_t flags) {
  mode.elite = (flags & kMasterElite) != 0;
  mode.condensed = (flags & kMasterCondensed) != 0;
  mode.emphasized = (flags & kMasterEmphasized) != 0;
  mode.double_strike = (flags & kMasterDoubleStrike) != 0;
  mode.wide = (flags & kMasterWide) != 0;
  mode.italic = (flags & kMasterItalic) != 0;
  mode.underline = (flags & kMasterUnderline) != 0;
}

// ESC a n: 0 left, 1 centred, 2 right; full justification (3) is not modelled.
void SetJustification(PrintMode& mode, uint8_t parameter) {
  switch (DigitOrNumber(parameter)) {
    case 0:
      mode.justification = Justification::kLeft;
      break;
    case 1:
      mode.justification = Justification::kCentre;
      break;
    case 2:
      mode.justification = Justification::kRight;
      break;
    default:
      break;
  }
}

// ESC w n on the Panasonic: its profile uses "0", "2" and "3" for its normal, comment
// and small-print pitches, read here as pica, elite and condensed.
void PanasonicPitch(PrintMode& mode, uint8_t parameter) {
  switch (DigitOrNumber(parameter)) {
    case 0:
      mode.elite = false, mode.condensed = false;
      break;
    case 2:
      mode.elite = true, mode.condensed = false;
      break;
    case 3:
      mode.elite = false, mode.condensed = true;
      break;
    default:
      break;
  }
}

// The commands not modelled that only the Epson printers know.
void SkipEpsonUnmodelled(StreamReader& in, uint8_t command) {
  uint8_t parameter = 0;
  switch (command) {
    case ':':  // ESC : NUL n m, copy the character set to RAM
      in.Skip(3);
      break;
    case '*':  // ESC * m n1 n2: the density m, then the columns
      if (in.Next(parameter)) SkipBitImage(in, parameter >= 32 ? 3 : 1);
      break;
    case '^':  // ESC ^ m n1 n2: nine-pin graphics, two bytes a column
      if (in.Next(parameter)) SkipBitImage(in, 2);
      break;
    case 'b':  // ESC b c n1 ... NUL, vertical tab stops of channel c
      if (in.Next(parameter)) SkipAscendingList(in);
      break;
    case '&': {  // ESC & NUL n m, then twelve bytes for each character n to m
      uint8_t first = 0;
      uint8_t last = 0;
      if (in.Next(parameter) && in.Next(first) && in.Next(last) && last >= first) {
        in.Skip((static_cast<size_t>(last) - first + 1) * 12);
      }
      break;
    }
    default:  // an unknown command: the escape and its letter are passed over
      break;
  }
}

}  // namespace

void EpsonEscape(StreamReader& in, PrintHead& head, CommandSet set) {
  PrintMode& mode = head.mode();
  uint8_t command = 0;
  uint8_t parameter = 0;
  if (!in.Next(command)) return;
  switch (command) {
    case '@':
      head.Reset();
      return;
    case 'l':  // the older MX has no left margin: ESC l is unknown there
      if (set != CommandSet::kEpsonMx && in.Next(parameter))
        head.SetMargins(parameter, PrintHead::kKeep);
      return;
    case 'Q':
      if (in.Next(parameter)) head.SetMargins(PrintHead::kKeep, parameter);
      return;
    case 'M':
      mode.elite = true;
      return;
    case 'P':
      mode.elite = false;
      return;
    case kShiftIn:
      mode.condensed = true;
      return;
    case kShiftOut:
      mode.wide_line = true;
      return;
    case '4':
      mode.italic = true;
      return;
    case '5':
      mode.italic = false;
      return;
    case 'a':
      if (in.Next(parameter)) SetJustification(mode, parameter);
      return;
    case 'w':  // elsewhere double height, which a line-by-line preview leaves out
      if (in.Next(parameter) && set == CommandSet::kPanasonic) PanasonicPitch(mode, parameter);
      return;
    case '!':
      if (in.Next(parameter)) MasterSelect(mode, parameter);
      return;
    default:
      if (!SharedEscape(command, in, head) && !SkipUnmodelled(in, command, kEpsonUnmodelled)) {
        SkipEpsonUnmodelled(in, command);
      }
      return;
  }
}

}  // namespace listovane::preview
