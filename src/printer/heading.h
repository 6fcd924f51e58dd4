// The two heading lines that open a listing, and the program's title line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"

namespace listovane {

// Writes the print date and time, and the file name with the file's date and time
// (the zero time stamp when `file_time` is empty), to `out`. A name that is UTF-8
// above ASCII (the host's names are) is printed in code page 437.
void PrintHeading(std::string_view source_name, std::optional<DateTime> file_time, DateTime now,
                  const PrinterCodes& codes, TextSink& out);

// When stripped_line holds the keyword: writes the title in its style to `out`, deletes
// the printed part from current_line and sets title_done.
void PrintTitleLine(std::string_view program_keyword, const SourceLine& stripped_line,
                    bool& title_done, SourceLine& current_line, const PrinterCodes& codes,
                    TextSink& out);

}  // namespace listovane
