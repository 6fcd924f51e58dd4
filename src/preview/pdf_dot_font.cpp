// User-font faces that draw each glyph as round dots where the pins strike.
#include "preview/pdf_dot_font.h"

#include <memory>
#include <numbers>

#include "preview/sheet_geometry.h"

namespace listovane::preview {

namespace {

const cairo_user_data_key_t kShapeKey{};

cairo_status_t RenderGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                           cairo_text_extents_t* extents) {
  const auto* shape = static_cast<const GlyphShape*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kShapeKey));
  if (shape == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
  const bool underline = glyph == kUnderlineGlyph;
  const char32_t character = underline ? U' ' : static_cast<char32_t>(glyph);
  for (const Dot& dot : CellDots(character, *shape, underline)) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, dot.x * kPointsPerPosition, kFirstPinCentre + dot.y * kPinPitch, kDotDiameter / 2,
              0, 2 * std::numbers::pi);
  }
  cairo_fill(cr);
  extents->x_advance = shape->cell * kPointsPerPosition;
  return CAIRO_STATUS_SUCCESS;
}

// The glyphs hang below their origin, the top of the line; cairo clips a user font's
// glyphs to the font's extents, so those cover the whole line.
cairo_status_t Init(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
  extents->ascent = 0;
  extents->descent = kPointsPerLine;
  extents->height = kPointsPerLine;
  extents->max_x_advance = 2 * PitchCell(Pitch::kPica) * kPointsPerPosition;
  return CAIRO_STATUS_SUCCESS;
}

void DeleteShape(void* shape) { delete static_cast<GlyphShape*>(shape); }

}  // namespace

DotFonts::~DotFonts() {
  for (auto& [shape, face] : faces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* DotFonts::Face(const GlyphShape& shape) {
  cairo_font_face_t*& face = faces_[shape];
  if (face == nullptr) {
    face = cairo_user_font_face_create();
    cairo_user_font_face_set_init_func(face, Init);
    cairo_user_font_face_set_render_glyph_func(face, RenderGlyph);
    // The face owns its shape from here on; should cairo not take it, RenderGlyph
    // finds none and reports the error.
    auto data = std::make_unique<GlyphShape>(shape);
    if (cairo_font_face_set_user_data(face, &kShapeKey, data.get(), DeleteShape) ==
        CAIRO_STATUS_SUCCESS) {
      static_cast<void>(data.release());
    }
  }
  return face;
}

}  // namespace listovane::preview
