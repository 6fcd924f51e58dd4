// Profile numbers, family names and set-up strings mapped to command sets.
#include "preview/command_set.h"

#include "printer/builtin_profiles.h"

namespace listovane::preview {

namespace {

// What follows a set-up string in a stream. Each string is taken with it, so that
// profile 2's string is not found inside profile 1's.
constexpr std::string_view kLineEnd = "\r\n";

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
  // The set-up strings of the printer profiles as they open a stream, from the last
  // profile to the first: profiles 3 and 5 send the same one, and profile 5's Okidata
  // set, found first, reads both.
  for (int number = kBuiltinProfileCount; number >= 1; --number) {
    const std::string_view setup = BuiltinProfile(number).init_string;
    if (stream.starts_with(setup) && stream.substr(setup.size()).starts_with(kLineEnd)) {
      return ProfileCommandSet(number);
    }
  }
  return std::nullopt;
}

}  // namespace listovane::preview
