// The escape sequences of the two command-set families. Each is called with the
// reader just past the escape character and consumes the rest of its sequence.
#pragma once

#include <string_view>

#include "preview/command_set.h"
#include "preview/print_head.h"
#include "preview/stream_reader.h"

namespace listovane::preview {

void EpsonEscape(StreamReader& in, PrintHead& head, CommandSet set);
void IbmEscape(StreamReader& in, PrintHead& head, CommandSet set);

// The sequences that both families read alike: form length (ESC C), perforation skip
// (ESC N, ESC O), tab stops (ESC D), emphasized (ESC E/F), double-strike (ESC G/H),
// underline (ESC -) and double width (ESC W). Returns false for any other command,
// having read nothing past it.
bool SharedEscape(uint8_t command, StreamReader& in, PrintHead& head);

// ESC D: tab stops in ascending columns; a NUL or a value not above the one before
// ends the list (and is consumed). ESC D NUL clears every stop.
void ReadTabStops(StreamReader& in, PrintHead& head);

// The commands that a family knows but the preview does not model, by the number of
// parameter bytes they take.
struct UnmodelledCommands {
  std::string_view one_parameter;
  std::string_view two_parameters;
};

// Passes over a command that changes nothing the preview shows: one of `commands`
// with its parameters, or a bit image (ESC K, L, Y, Z) or vertical tab stops (ESC B),
// which both families read alike. Returns false for any other command, having read
// nothing past it.
bool SkipUnmodelled(StreamReader& in, uint8_t command, const UnmodelledCommands& commands);

// Passes over a list read like ESC D's (vertical tab stops, which are not modelled).
void SkipAscendingList(StreamReader& in);

// Bit-image data of `columns` columns of `bytes_per_column` bytes each, announced by
// a two-byte little-endian column count that `in` is about to read.
void SkipBitImage(StreamReader& in, size_t bytes_per_column);

// On/off parameters: 1 or "1" turns on, 0 or "0" off; the printers read bit 0.
constexpr bool SwitchOn(uint8_t parameter) { return (parameter & 0x01) != 0; }

}  // namespace listovane::preview
