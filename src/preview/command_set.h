// The printer command sets the preview reads, and how a stream's command set is
// found: named by profile number or command-file family, or recognised from the
// set-up strings the listing tool sends at the start of every stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace listovane::preview {

enum class CommandSet : uint8_t {
  kEpsonFx,    // profile 1: Epson ESC/P, 9-pin
  kEpsonMx,    // profile 2: the same without ESC l
  kPanasonic,  // profile 4: Epson ESC/P, with its own ESC w pitch codes
  kIbm,        // profile 3: IBM Proprinter
  kOkidata,    // profile 5: IBM Proprinter with ESC % G / ESC % H italics
};

constexpr bool IsEpson(CommandSet set) {
  return set == CommandSet::kEpsonFx || set == CommandSet::kEpsonMx ||
         set == CommandSet::kPanasonic;
}

// The command set of built-in profile 1 to 5; none for any other number.
std::optional<CommandSet> ProfileCommandSet(int profile);

// The family a printer command file was written for: "epson", "ibm", "panasonic",
// "okidata"; none for any other name.
std::optional<CommandSet> CommandFileCommandSet(std::string_view name);

// The command set whose set-up string opens `stream`, none when no built-in set-up
// string does. Profiles 3 and 5 send the same set-up strings; both are read with the
// Okidata set, which only adds to the Proprinter's commands.
// `stream` need hold no more than its first kSetupStringBytes.
std::optional<CommandSet> RecognizeCommandSet(std::string_view stream);
constexpr size_t kSetupStringBytes = 16;

}  // namespace listovane::preview
