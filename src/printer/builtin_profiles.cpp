// The stored bytes of the five built-in printer profiles, and how a profile is applied.
#include "printer/builtin_profiles.h"

#include "text/control_bytes.h"

namespace listovane {

namespace {

using namespace std::string_view_literals;

// Entries that the printer reads as ESC sequences: the escape character is not stored.
constexpr bool TakesEscape(Code role) {
  switch (role) {
    case Code::kDeclMarkOn:
    case Code::kDeclMarkOff:
    case Code::kLocalVarOn:
    case Code::kLocalVarOff:
    case Code::kGlobalVarOn:
    case Code::kGlobalVarOff:
    case Code::kTitleOn:
    case Code::kTitleOff:
      return true;
    default:
      return false;
  }
}

// Every byte is written in hexadecimal; the "sv" literals keep the NUL bytes.
// Common set-up: 1B 44 46 00 sets the single tab stop at column 70 (46) that
// IndexTab moves to.
constexpr std::string_view kTabStopAt70 = "\x1B\x44\x46\x00"sv;

constexpr std::array<PrinterProfile, kBuiltinProfileCount> kProfiles{{
    // 1 Epson FX. Set-up: reset; page length 66 lines; skip 4 lines over the
    // perforation; left margin at column 2.
    {{
         "\x1B\x4D"sv,          // elite pitch
         "\x1B\x0F"sv,          // condensed pitch
         "\x1B\x50\x12"sv,      // pica pitch, condensed off
         "\x45\x1B\x2D\x01"sv,  // emphasized and underlined on
         "\x46\x1B\x2D\x00"sv,  // both off
         "\x34"sv,              // italic on
         "\x35"sv,              // italic off
         "\x47"sv,              // double-strike on
         "\x48"sv,              // double-strike off
         "\x09"sv,              // horizontal tab
         "\x0E"sv,              // double width for the rest of the line
         "\x47"sv,              // double-strike on
         "\x50\x1B\x48"sv,      // pica pitch, double-strike off
     },
     "\x1B\x40\x1B\x43\x42\x1B\x4E\x04\x1B\x6C\x02"sv,
     kTabStopAt70},
    // 2 older Epson MX: no left margin command.
    {{
         "\x0F"sv,
         "\x0F"sv,
         "\x12"sv,
         "\x45\x1B\x2D\x01"sv,
         "\x46\x1B\x2D\x00"sv,
         "\x34"sv,
         "\x35"sv,
         "\x47"sv,
         "\x48"sv,
         "\x09"sv,
         "\x0E"sv,
         "\x45"sv,
         "\x46"sv,
     },
     "\x1B\x40\x1B\x43\x42\x1B\x4E\x04"sv,
     kTabStopAt70},
    // 3 IBM Proprinter. Set-up: 10 characters per inch; page length; skip over the
    // perforation; margins at columns 2 and 80.
    {{
         "\x1B\x3A"sv,
         "\x0F"sv,
         "\x12"sv,
         "\x45\x1B\x2D\x01"sv,
         "\x46\x1B\x2D\x00"sv,
         "\x47"sv,
         "\x48"sv,
         "\x47"sv,
         "\x48"sv,
         "\x09"sv,
         "\x0E"sv,
         "\x47"sv,
         "\x48"sv,
     },
     "\x12\x1B\x43\x42\x1B\x4E\x04\x1B\x58\x02\x50"sv,
     kTabStopAt70},
    // 4 Panasonic 1080/1090: its set-up commands open with 9B, its codes with 1B.
    {{
         "\x1B\x77\x32"sv,
         "\x1B\x77\x33"sv,
         "\x1B\x77\x30"sv,
         "\x45\x1B\x2D\x31"sv,
         "\x46\x1B\x2D\x30"sv,
         "\x34"sv,
         "\x35"sv,
         "\x47"sv,
         "\x48"sv,
         "\x09"sv,
         "\x0E"sv,
         "\x61\x01"sv,
         "\x61\x00"sv,
     },
     "\x9B\x40\x9B\x43\x42\x9B\x4E\x04\x9B\x6C\x02"sv,
     kTabStopAt70},
    // 5 Okidata 192/193.
    {{
         "\x1B\x3A"sv,
         "\x0F"sv,
         "\x12"sv,
         "\x45\x1B\x2D\x01"sv,
         "\x46\x1B\x2D\x00"sv,
         "\x25\x47"sv,
         "\x25\x48"sv,
         "\x47"sv,
         "\x48"sv,
         "\x09"sv,
         "\x0E"sv,
         "\x47"sv,
         "\x48"sv,
     },
     "\x12\x1B\x43\x42\x1B\x4E\x04\x1B\x58\x02\x50"sv,
     kTabStopAt70},
}};

}  // namespace

const PrinterProfile& BuiltinProfile(int number) {
  return kProfiles[static_cast<size_t>(number - 1)];
}

void ApplyBuiltinProfile(int number, PrinterCodes& codes, SetupString& init_string,
                         SetupString& tab_string) {
  const PrinterProfile& profile = BuiltinProfile(number);
  for (size_t i = 0; i < kCodeCount; ++i) {
    CodeText& code = codes.entries[i];
    code.clear();
    if (TakesEscape(static_cast<Code>(i))) code.Append(kEscape);
    code.Append(profile.stored[i]);  // cut to the code's 6 bytes
  }
  init_string = profile.init_string;
  tab_string = profile.tab_string;
}

}  // namespace listovane
