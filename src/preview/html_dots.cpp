// SVG for the dot look. A glyph is a group of circles with the id "g", its cell
// width, "w" for double width, "i" when slanted, "-" and its code point in
// hexadecimal ("g12-41" is a pica A); "u" and a width is the underline of a cell. Each pass of the
// head over a run is a group of uses of those glyphs.
#include "preview/html_dots.h"

#include "preview/html_format.h"
#include "preview/sheet_geometry.h"

namespace listovane::preview {

namespace {

std::string Hex(char32_t character) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(character));
  return text;
}

std::string ShapeId(const GlyphShape& shape) {
  return std::to_string(shape.cell) + (shape.double_width ? "w" : "") + (shape.italic ? "i" : "");
}

// Built by appending: GCC 12 warns wrongly (-Wrestrict) about a literal + a temporary.
std::string GlyphId(char32_t character, const GlyphShape& shape) {
  std::string id = "g";
  id.append(ShapeId(shape)).append("-").append(Hex(character));
  return id;
}

// The underline is never slanted.
std::string UnderlineId(GlyphShape shape) {
  shape.italic = false;
  std::string id = "u";
  return id.append(ShapeId(shape));
}

void AppendGroup(const std::string& id, const std::vector<Dot>& dots, std::string& out) {
  out += "<g id=\"" + id + "\">";
  for (const Dot& dot : dots) {
    out += "<circle cx=\"" + Decimal(dot.x * kPointsPerPosition) + "\" cy=\"" +
           Decimal(kFirstPinCentre + dot.y * kPinPitch) + "\" r=\"" + Decimal(kDotDiameter / 2) +
           "\"/>";
  }
  out += "</g>\n";
}

}  // namespace

void AddDotGlyphs(const Sheet& sheet, DotGlyphSet& set) {
  for (const PlacedRun& placed : sheet.runs) {
    const Run& run = placed.run;
    for (const char32_t character : run.text) {
      if (character != U' ') set.glyphs.insert({ShapeOf(run), character});
    }
    if (run.style.underline) set.underlines.insert({run.cell, run.style.double_width, false});
  }
}

void AppendDotGlyphDefinitions(const DotGlyphSet& set, std::string& out) {
  out += "<svg class=\"glyphs\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>\n";
  for (const auto& [shape, c] : set.glyphs) {
    AppendGroup(GlyphId(c, shape), CellDots(c, shape, false), out);
  }
  for (const GlyphShape& shape : set.underlines) {
    AppendGroup(UnderlineId(shape), CellDots(U' ', shape, true), out);
  }
  out += "</defs></svg>\n";
}

void AppendDotDrawing(const Sheet& sheet, std::string& out) {
  const std::string height = Decimal(SheetHeightPoints(sheet));
  out += "<svg class=\"dots\" aria-hidden=\"true\" width=\"100%\" height=\"100%\" viewBox=\"0 0 " +
         Decimal(SheetWidthPoints()) + " " + height + "\">\n";
  for (const PlacedRun& placed : sheet.runs) {
    const Run& run = placed.run;
    const double cell = run.cell * kPointsPerPosition;
    for (const Dot& pass : Passes(run.style)) {
      std::string uses;
      for (size_t i = 0; i < run.text.size(); ++i) {
        const std::string position_tail = "\" x=\"" + Decimal(cell * i) + "\"/>";
        if (run.text[i] != U' ') {
          uses += "<use href=\"#" + GlyphId(run.text[i], ShapeOf(run)) + position_tail;
        }
        if (run.style.underline)
          uses += "<use href=\"#" + UnderlineId(ShapeOf(run)) + position_tail;
      }
      if (uses.empty()) continue;
      // Emphasized dots are black, as the PDF's.
      out += std::string(run.style.emphasized ? "<g class=\"em\"" : "<g") +
             " transform=\"translate(" + Decimal(SheetX(run.x) + pass.x * kPointsPerPosition) +
             " " + Decimal(SheetY(placed) + pass.y * kPinPitch) + ")\">" + uses + "</g>\n";
    }
  }
  out += "</svg>\n";
}

}  // namespace listovane::preview
