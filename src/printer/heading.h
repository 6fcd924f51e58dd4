// The two heading lines that open a listing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/encoding_setting.h"
#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

// How the file name is printed: converted from UTF-8 to code page 437 as the encoding
// setting decides for the name's own bytes (as for a source: UTF-8 above ASCII when the
// setting leaves it open), and, when converted, its bytes 80 to 9F as their letters
// without accent for a printer that takes them as codes.
struct NameForm {
  EncodingSetting encoding = EncodingSetting::kDecide;
  bool unaccented = false;
};

// The printer's form of a host file name.
std::string NameAsPrinted(std::string_view name, const NameForm& form);

// Writes the print date and time, and the file name with the file's date and time
// (the zero time stamp when `file_time` is empty), to `out`.
void PrintHeading(std::string_view source_name, const NameForm& name_form,
                  std::optional<DateTime> file_time, DateTime now, const PrinterCodes& codes,
                  TextSink& out);

}  // namespace listovane
