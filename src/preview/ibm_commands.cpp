// Escape sequences of the IBM Proprinter (profile 3) and of the Okidata 192/193 in
// its Proprinter mode (profile 5), which adds ESC % G and ESC % H for italics.
// Commands that change nothing the preview shows are passed over with their
// parameters.
#include <string_view>

#include "preview/escape_commands.h"

namespace listovane::preview {

namespace {

constexpr UnmodelledCommands kIbmUnmodelled = {.one_parameter = "3AJSU_I^", .two_parameters = "\\"};

// ESC % G / ESC % H on the Okidata; the Proprinter knows no ESC %.
void OkidataPercent(StreamReader& in, PrintMode& mode) {
  uint8_t which = 0;
  if (!in.Next(which)) return;
  if (which == 'G') mode.italic = true;
  if (which == 'H') mode.italic = false;
}

}  // namespace

void IbmEscape(StreamReader& in, PrintHead& head, CommandSet set) {
  PrintMode& mode = head.mode();
  uint8_t command = 0;
  uint8_t parameter = 0;
  if (!in.Next(command)) return;
  switch (command) {
    case ':':
      mode.elite = true;
      return;
    case 'X': {  // ESC X m n: printing from column m through column n; 0 keeps a margin
      uint8_t first = 0;
      uint8_t last = 0;
      if (!in.Next(first) || !in.Next(last)) return;
      head.SetMargins(first == 0 ? PrintHead::kKeep : first - 1,
                      last == 0 ? PrintHead::kKeep : last);
      return;
    }
    case '4':
      head.SetTopOfForm();
      return;
    case '5':
      if (in.Next(parameter)) head.SetAutoLineFeed(SwitchOn(parameter));
      return;
    case '%':
      if (set == CommandSet::kOkidata) OkidataPercent(in, mode);
      return;
    default:
      if (!SharedEscape(command, in, head)) SkipUnmodelled(in, command, kIbmUnmodelled);
      return;
  }
}

}  // namespace listovane::preview
