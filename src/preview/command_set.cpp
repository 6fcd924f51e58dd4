// Profile numbers, family names and set-up strings mapped to command sets.
#include "preview/command_set.h"

#include <array>

namespace listovane::preview {

namespace {

using namespace std::string_view_literals;

struct SetupString {
  std::string_view bytes;  // the opening of the stream, line end included
  CommandSet set;
};

// The set-up strings of the built-in profiles as they open a stream. Each is taken
// with its line end, so that profile 2's string is not found inside profile 1's.
constexpr std::array<SetupString, 4> kSetupStrings = {{
    {"\x1B\x40\x1B\x43\x42\x1B\x4E\x04\x1B\x6C\x02\r\n"sv, CommandSet::kEpsonFx},
    {"\x9B\x40\x9B\x43\x42\x9B\x4E\x04\x9B\x6C\x02\r\n"sv, CommandSet::kPanasonic},
    {"\x12\x1B\x43\x42\x1B\x4E\x04\x1B\x58\x02\x50\r\n"sv, CommandSet::kOkidata},
    {"\x1B\x40\x1B\x43\x42\x1B\x4E\x04\r\n"sv, CommandSet::kEpsonMx},
}};

constexpr bool SetupStringsFit() {
  for (const SetupString& setup : kSetupStrings) {
    if (setup.bytes.size() > kSetupStringBytes) return false;
  }
  return true;
}
static_assert(SetupStringsFit());

}  // namespace

std::optional<CommandSet> ProfileCommandSet(int profile) {
  switch (profile) {
    case 1:
      return CommandSet::kEpsonFx;
    case 2:
      return CommandSet::kEpsonMx;
    case 3:
      return CommandSet::kIbm;
    case 4:
      return CommandSet::kPanasonic;
    case 5:
      return CommandSet::kOkidata;
    default:
      return std::nullopt;
  }
}

std::optional<CommandSet> CommandFileCommandSet(std::string_view name) {
  if (name == "epson") return CommandSet::kEpsonFx;
  if (name == "ibm") return CommandSet::kIbm;
  if (name == "panasonic") return CommandSet::kPanasonic;
  if (name == "okidata") return CommandSet::kOkidata;
  return std::nullopt;
}

std::optional<CommandSet> RecognizeCommandSet(std::string_view stream) {
  for (const SetupString& setup : kSetupStrings) {
    if (stream.starts_with(setup.bytes)) return setup.set;
  }
  return std::nullopt;
}

}  // namespace listovane::preview
