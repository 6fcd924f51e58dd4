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

bool IsBuiltin(int n) { return n >= 1 && n <= kBuiltinProfileCount; }
bool IsCommandFile(int n) { return n >= kFirstCommandFile && n <= kLastCommandFile; }

}  // namespace

int SelectPrinter(int choice, PrinterCodes& codes, TextSink& channel,
                  const SelectionContext& context) {
  int n = choice;
  SetupString init_string;
  SetupString tab_string;
  for (;;) {
    if (n == 0) {
      context.console.WriteLine(kNoPrinting);
      return 0;
    }
    if (IsBuiltin(n)) {
      ApplyBuiltinProfile(n, codes, init_string, tab_string);
      break;
    }
    if (IsCommandFile(n)) {
      LoadCommandFile(static_cast<int16_t>(n), codes, init_string, tab_string, context);
      break;
    }
    // Only the profile is asked again: the channel stays the one the passed choice chose.
    context.console.WriteLine(kInvalidChoice);
    n = std::abs(static_cast<int>(
        ReadWholeNumber(context.keyboard, context.console, kLowestChoice, kHighestChoice)));
  }
  channel.WriteLine(init_string);
  channel.WriteLine(tab_string);
  return n;
}

}  // namespace listovane
