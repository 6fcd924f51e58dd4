// Sheets as absolutely placed spans. A run's characters are spread to its cell width
// by letter spacing and stretched to it by a horizontal scale, so the pitch shows in
// the width of every character whatever monospace font the browser takes. In the
// dot look the spans are transparent, over the SVG of the dots.
#include "preview/html_writer.h"

#include <cstdio>
#include <set>
#include <utility>

#include "preview/html_dots.h"
#include "preview/html_format.h"

namespace listovane::preview {

namespace {

// The advance the style sheet assumes for one character at 10 points (DejaVu Sans
// Mono's); the letter spacing makes it exact for any font.
constexpr double kAssumedAdvance = 6.0205;

std::string Scale(int cell) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", cell * kPointsPerPosition / kAssumedAdvance);
  return text;
}

void AppendEscaped(std::u32string_view text, std::string& out) {
  for (const char32_t character : text) {
    switch (character) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      default:
        AppendUtf8(character, out);
    }
  }
}

// The class of a run's cell: p, e or c for the pitch, with w for double width.
std::string CellClass(const Run& run) {
  const char* pitch = run.pitch == Pitch::kElite ? "e" : run.pitch == Pitch::kCondensed ? "c" : "p";
  return std::string(pitch) + (run.style.double_width ? "w" : "");
}

std::string FormName(int lines) { return std::string(1, 'f').append(std::to_string(lines)); }

void AppendStyleSheet(const std::set<int>& other_lengths, std::string& out) {
  out +=
      "@page { size: 8.5in 11in; margin: 0; }\n"
      "html, body { margin: 0; padding: 0; }\n"
      "body { background: #8a8a8a; }\n"
      ".sheet { position: relative; width: 8.5in; height: 11in; margin: 0.25in auto;"
      " background: #fff; overflow: hidden; box-shadow: 0 2px 6px rgba(0, 0, 0, 0.5);"
      " break-after: page; }\n"
      ".sheet:last-child { break-after: auto; }\n"
      ".sheet span { position: absolute; white-space: pre; color: #333;"
      " font: 10pt/12pt \"DejaVu Sans Mono\", monospace;"
      " letter-spacing: calc(" +
      Points(kAssumedAdvance) + " - 1ch); transform-origin: 0 0; }\n";
  const struct {
    const char* name;
    int cell;
  } cells[] = {{"p", PitchCell(Pitch::kPica)},       {"e", PitchCell(Pitch::kElite)},
               {"c", PitchCell(Pitch::kCondensed)},  {"pw", 2 * PitchCell(Pitch::kPica)},
               {"ew", 2 * PitchCell(Pitch::kElite)}, {"cw", 2 * PitchCell(Pitch::kCondensed)}};
  for (const auto& cell : cells) {
    out += std::string(".") + cell.name + " { transform: scaleX(" + Scale(cell.cell) + "); }\n";
  }
  out +=
      ".sheet .b { font-weight: bold; color: #000; }\n"
      ".sheet .d { color: #000; text-shadow: 0 " +
      Points(kDoubleStrikeDrop) +
      " 0 #000; }\n"
      ".sheet .i { font-style: italic; }\n"
      ".u { position: absolute; height: " +
      Points(kUnderlineThickness) +
      "; background: #333; }\n"
      ".sheet .t { color: transparent; }\n"
      ".glyphs { position: absolute; }\n"
      ".dots { position: absolute; left: 0; top: 0; fill: #1a1a1a; }\n"
      ".dots .em { fill: #000; }\n";
  // Forms of another length than 11 in get a sheet of their own length.
  for (const int lines : other_lengths) {
    const std::string height = Points(lines * kPointsPerLine);
    out += "@page " + FormName(lines) + " { size: 8.5in " + height + "; }\n";
    out += ".sheet." + FormName(lines) + " { height: " + height + "; page: " + FormName(lines) +
           "; }\n";
  }
  // On paper the sheets touch and the second strike is left to the darker ink: a
  // browser would print the shadow as a second copy of the text.
  out +=
      "@media print {\n"
      "  body { background: none; }\n"
      "  .sheet { margin: 0; box-shadow: none; }\n"
      "  .sheet .d { text-shadow: none; }\n"
      "}\n";
}

// A run's text (invisible in the dot look, where the dots show it) and, in the type
// look, its underline.
void AppendRun(const PlacedRun& placed, Look look, std::string& out) {
  const Run& run = placed.run;
  const double left = SheetX(run.x);
  const double top = SheetY(placed);
  if (!run.blank()) {
    out += "<span class=\"" + CellClass(run);
    if (look == Look::kDots) {
      out += " t";
    } else {
      if (run.style.emphasized) out += " b";
      if (run.style.double_strike) out += " d";
      if (run.style.italic) out += " i";
    }
    out += "\" style=\"left:" + Points(left) + ";top:" + Points(top) + "\">";
    AppendEscaped(run.text, out);
    out += "</span>\n";
  }
  if (run.style.underline && look == Look::kType) {
    out += "<div class=\"u\" style=\"left:" + Points(left) + ";top:" + Points(top + kUnderlineTop) +
           ";width:" + Points((run.end() - run.x) * kPointsPerPosition) + "\"></div>\n";
  }
}

}  // namespace

void HtmlSummary::Add(const Sheet& sheet) {
  if (sheet.lines != kDefaultFormLines) other_lengths.insert(sheet.lines);
  if (look == Look::kDots) AddDotGlyphs(sheet, glyphs);
}

void AppendHtmlHead(const HtmlSummary& summary, std::string_view title, std::string& out) {
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  for (const char letter : title) {
    if (letter == '&') {
      out += "&amp;";
    } else if (letter == '<') {
      out += "&lt;";
    } else if (letter == '>') {
      out += "&gt;";
    } else {
      out.push_back(letter);
    }
  }
  out += "</title>\n<style>\n";
  AppendStyleSheet(summary.other_lengths, out);
  out += "</style>\n</head>\n<body>\n";
  if (summary.look == Look::kDots) AppendDotGlyphDefinitions(summary.glyphs, out);
}

void AppendHtmlSheet(const Sheet& sheet, int number, Look look, std::string& out) {
  out += "<div class=\"sheet";
  if (sheet.lines != kDefaultFormLines) out.append(" ").append(FormName(sheet.lines));
  out.append("\" id=\"page-").append(std::to_string(number)).append("\">\n");
  if (look == Look::kDots) AppendDotDrawing(sheet, out);
  for (const PlacedRun& placed : sheet.runs) AppendRun(placed, look, out);
  out += "</div>\n";
}

std::string RenderHtml(const std::vector<Sheet>& sheets, std::string_view title, Look look) {
  HtmlSummary summary(look);
  for (const Sheet& sheet : sheets) summary.Add(sheet);
  std::string out;
  AppendHtmlHead(summary, title, out);
  int number = 0;
  for (const Sheet& sheet : sheets) AppendHtmlSheet(sheet, ++number, look, out);
  out += kHtmlEnd;
  return out;
}

HtmlWriter::HtmlWriter(std::string path, std::string title, Look look)
    : path_(std::move(path)), title_(std::move(title)), summary_(look), out_(path_) {}

void HtmlWriter::TakeSheet(const Sheet& sheet) {
  summary_.Add(sheet);
  std::string piece;
  AppendHtmlSheet(sheet, ++number_, summary_.look, piece);
  body_.Append(piece);
}

void HtmlWriter::Finish() {
  std::string head;
  AppendHtmlHead(summary_, title_, head);
  out_.Write(head);
  body_.CopyTo(out_);
  out_.Write(kHtmlEnd);
}

}  // namespace listovane::preview
