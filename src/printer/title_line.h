// The program's (or unit's) title line, printed in a title style ahead of the first line
// whose comment-free text holds the header keyword, once in a listing.
#pragma once

#include <string_view>

#include "platform/sink.h"
#include "printer/printer_codes.h"
#include "text/bounded.h"
#include "text/printed_line.h"

namespace listovane {

// The title stage of the listing pass; it owns whether the title is printed yet.
class TitleLine {
 public:
  // `program_keyword` ("PROGRAM" or "UNIT") must outlive the stage. When nothing is
  // printed (`printing` false) the title is never looked for and every line stays whole.
  TitleLine(std::string_view program_keyword, bool printing)
      : program_keyword_(program_keyword), done_(!printing) {}

  // Until the title is printed: when stripped_line holds the keyword, writes the title
  // in its style to `out` and deletes the printed part from current_line.
  void Print(const SourceLine& stripped_line, PrintedLine& current_line, const PrinterCodes& codes,
             TextSink& out) {
    if (!done_) done_ = PrintIfHeld(stripped_line, current_line, codes, out);
  }

  bool done() const { return done_; }

 private:
  // Print for a line of the title not printed yet; true when it printed the title.
  bool PrintIfHeld(const SourceLine& stripped_line, PrintedLine& current_line,
                   const PrinterCodes& codes, TextSink& out) const;

  std::string_view program_keyword_;
  bool done_;
};

}  // namespace listovane
