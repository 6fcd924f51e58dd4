// Printer selection: the profile named by the choice (asked again while invalid)
// fills PrinterCodes, and its two set-up strings go to the output channel.
#include "printer/profiles.h"

#include <cstdlib>

#include "platform/keyboard.h"
#include "printer/builtin_profiles.h"
#include "printer/command_file.h"

namespace listovane {

namespace {

constexpr std::string_view kNoPrinting = "NO PRINTING WILL BE DONE";
constexpr std::string_view kInvalidChoice = "invalid choice,reenter printer choice";

// The numbers that the re-entry question accepts: the 16-bit range without -32768,
// which has no absolute value.
constexpr long kLowestChoice = -32767;
constexpr long kHighestChoice = 32767;

constexpr int kFirstCommandFile = 7;
constexpr int kLastCommandFile = 9;

bool IsBuiltin(int choice) { return choice >= 1 && choice <= kBuiltinProfileCount; }
bool IsCommandFile(int choice) { return choice >= kFirstCommandFile && choice <= kLastCommandFile; }

}  // namespace

int SelectPrinter(int choice, PrinterCodes& codes, TextSink& channel,
                  const SelectionContext& context) {
  int profile = choice;
  SetupString init_string;
  SetupString tab_string;
  for (;;) {
    if (profile == 0) {
      context.console.WriteLine(kNoPrinting);
      return 0;
    }
    if (IsBuiltin(profile)) {
      ApplyBuiltinProfile(profile, codes, init_string, tab_string);
      break;
    }
    if (IsCommandFile(profile)) {
      LoadCommandFile(static_cast<int16_t>(profile), codes, init_string, tab_string, context);
      break;
    }
    // Only the profile is asked again: the channel stays the one the passed choice chose.
    context.console.WriteLine(kInvalidChoice);
    profile = std::abs(static_cast<int>(
        ReadWholeNumber(context.keyboard, context.console, kLowestChoice, kHighestChoice)));
  }
  channel.WriteLine(init_string);
  channel.WriteLine(tab_string);
  return profile;
}

}  // namespace listovane
