// The five built-in printer profiles: the 13 code entries as stored, and the two
// set-up strings. Entries 4 to 9, 12 and 13 are stored without their leading escape
// character; `ApplyBuiltinProfile` puts it in front.
#pragma once

#include <array>
#include <string_view>

#include "printer/printer_codes.h"
#include "text/bounded.h"

namespace listovane {

constexpr int kBuiltinProfileCount = 5;

struct PrinterProfile {
  std::array<std::string_view, kCodeCount> stored;  // entry order of `Code`
  std::string_view init_string;
  std::string_view tab_string;
};

// Profile `number`, 1 to 5: Epson FX, older Epson MX, IBM Proprinter,
// Panasonic 1080/1090, Okidata 192/193.
const PrinterProfile& BuiltinProfile(int number);

// True for the profiles of the Epson command set (1, 2 and 4), which takes the bytes 80
// to 9F as control codes where the IBM set (3 and 5) prints code page 437.
constexpr bool UsesEpsonCommands(int number) { return number == 1 || number == 2 || number == 4; }

// Fills `codes` from profile `number` (1 to 5), the escape character in front of the
// entries that take it, and hands back its set-up strings.
void ApplyBuiltinProfile(int number, PrinterCodes& codes, SetupString& init_string,
                         SetupString& tab_string);

}  // namespace listovane
