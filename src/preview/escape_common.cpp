// Parts of escape sequences that both families share: tab-stop lists and the bit
// images whose data a text preview passes over.
#include "preview/escape_commands.h"

namespace listovane::preview {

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
