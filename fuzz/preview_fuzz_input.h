// One fuzz input of the preview, decoded and checked: the stream read in pieces of
// fuzzed sizes through the streaming layout must give the sheets of the stream read
// whole, every run on its sheet and in the print area, and the terminal and HTML back
// ends in both looks must draw every sheet. Shared by the fuzz target and by the test
// that replays hostile streams.
//
// Layout: a 3-byte head, then the stream (the rest).
//   0  the command set (modulo 5, in the order of CommandSet) and the encoding
//      (divided by 5, modulo 3: cp437, utf-8, latin1)
//   1  the top of form, in 1/120 in: the byte times 6 (past 11 in it is held at 11 in)
//   2  the seed of the piece sizes in which the stream is read (1 to 256 bytes)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preview/ansi_writer.h"
#include "preview/html_writer.h"
#include "preview/interpreter.h"
#include "preview/sheet_layout.h"
#include "preview/stream_reader.h"

namespace listovane::preview::fuzzing {

constexpr size_t kPreviewHeadSize = 3;

// Draws each sheet as it comes and checks where its runs stand.
class CheckedSheets : public SheetSink {
 public:
  void TakeSheet(const Sheet& sheet) override {
    ++number_;
    if (sheet.lines < 1) finding = "a sheet of no lines";
    for (const PlacedRun& placed : sheet.runs) {
      const Run& run = placed.run;
      // The top of each line lies on its sheet (the line itself may cross the tear when
      // the top of form is not a whole number of lines below the edge).
      if (placed.top < 0 || placed.top >= sheet.height()) finding = "a line off its sheet";
      // A lone double-width cell may stand past a margin that leaves less room.
      if (run.x < 0 || run.end() > kPrintAreaWidth + 2 * PitchCell(Pitch::kPica)) {
        finding = "a run outside the print area";
      }
      if (run.text.empty()) finding = "an empty run";
    }
    AppendAnsiSheet(sheet, number_, AnsiSettings{}, ansi);
    type_.Add(sheet);
    dots_.Add(sheet);
    std::string html;
    AppendHtmlSheet(sheet, number_, Look::kType, html);
    AppendHtmlSheet(sheet, number_, Look::kDots, html);
  }
  void Finish() {
    std::string head;
    AppendHtmlHead(type_, "fuzz", head);
    AppendHtmlHead(dots_, "fuzz", head);
  }

  std::string ansi;     // the terminal text of every sheet so far
  std::string finding;  // empty while all is well

 private:
  int number_ = 0;
  HtmlSummary type_{Look::kType};
  HtmlSummary dots_{Look::kDots};
};

// What is wrong with the preview of this input; empty when nothing is.
inline std::string PreviewFinding(const uint8_t* data, size_t size) {
  if (size < kPreviewHeadSize) return "";
  const auto set = static_cast<CommandSet>(data[0] % 5);
  const auto encoding = static_cast<Encoding>(data[0] / 5 % 3);
  const int top_of_form = data[1] * 6;
  uint32_t seed = data[2] * 2654435761u + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + kPreviewHeadSize,
                                size - kPreviewHeadSize);

  size_t read = 0;
  StreamReader in([&](char* buffer, size_t room) {
    seed = seed * 1103515245u + 12345u;
    const size_t piece = std::min({room, stream.size() - read, size_t{1} + (seed >> 16) % 256});
    stream.copy(buffer, piece, read);
    read += piece;
    return piece;
  });
  CheckedSheets sheets;
  SheetLayout layout(top_of_form, sheets);
  Interpret(in, set, encoding, layout);
  layout.Finish();
  sheets.Finish();
  if (!sheets.finding.empty()) return sheets.finding;
  if (read != stream.size()) return "the stream was not read to its end";
  const Document whole = Interpret(stream, set, encoding);
  if (RenderAnsi(LayOutSheets(whole, top_of_form)) != sheets.ansi) {
    return "the stream read in pieces gives other sheets than read whole";
  }
  return "";
}

}  // namespace listovane::preview::fuzzing
