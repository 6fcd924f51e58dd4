// The terminal back end: each sheet as lines of text with the styles as ANSI
// attributes. Text is laid out one terminal column per character, each run starting
// no further left than its pica column, so the annotation column stays in place;
// each line of 1/6 in on the sheet is one terminal line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "preview/sheet_layout.h"

namespace listovane::preview {

// What the text may carry besides the characters: attributes (escape sequences) at
// all, and colour among them.
struct AnsiSettings {
  bool escapes = true;
  bool colour = true;
};

// Escapes only for a terminal, unless they were asked for (`forced`); no colour when
// `no_color` (the NO_COLOR setting) is set and not empty.
AnsiSettings AnsiSettingsFor(bool terminal, bool forced, const char* no_color);

// Control characters (C0, DEL and C1, which a terminal would act on) are shown as the
// replacement character.
std::string RenderAnsi(const std::vector<Sheet>& sheets, const AnsiSettings& settings = {});

// The lines of the sheet numbered `number` (from 1), after a rule for the perforation
// above it when it is not the first.
void AppendAnsiSheet(const Sheet& sheet, int number, const AnsiSettings& settings,
                     std::string& out);

// Writes each sheet to `out` (standard output) as it comes. PreviewError when it
// cannot be written.
class AnsiWriter : public SheetSink {
 public:
  AnsiWriter(std::FILE* out, const AnsiSettings& settings) : out_(out), settings_(settings) {}

  void TakeSheet(const Sheet& sheet) override;
  // Flushes what is written.
  void Finish();

 private:
  std::FILE* out_;
  AnsiSettings settings_;
  int number_ = 0;
};

}  // namespace listovane::preview
