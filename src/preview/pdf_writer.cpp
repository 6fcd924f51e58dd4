// PDF through cairo. Each glyph is placed on its own cell of the grid, with the font
// stretched horizontally to the cell, and shown together with its text so that the
// PDF's text is the printed text. The second strike of double-strike is drawn with
// the same glyphs marked as having no text, so that the text is not found twice.
#include "preview/pdf_writer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "preview/dot_strikes.h"
#include "preview/file_io.h"
#include "preview/pdf_dot_font.h"
#include "preview/preview_error.h"
#include "preview/sheet_geometry.h"

namespace listovane::preview {

namespace {

constexpr double kInk = 0.1;  // the grey of a fresh ribbon
// Where the head strikes twice the ink lies thicker: emphasized and double-strike
// text in the type look, emphasized dots in the dot look (double-strike's dots are
// already darkened by their overlapping second pass).
constexpr double kStruckTwiceInk = 0.0;
// The dot look's text: the faintest ink cairo still draws (it leaves out text that is
// quite clear), so that the text can be selected and found but is not seen.
constexpr double kInvisible = 0.005;

struct FileStream {
  std::FILE* file = nullptr;
  int error = 0;
  // Instead of the file: the caller's writer, and the first thing it threw.
  PdfBytes write;
  std::exception_ptr thrown;
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<FileStream*>(closure);
  if (stream->write) {
    if (stream->thrown) return CAIRO_STATUS_WRITE_ERROR;
    try {
      stream->write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
      stream->thrown = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }
  if (std::fwrite(data, 1, length, stream->file) != length) {
    if (stream->error == 0) stream->error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// The four faces of the family (regular, bold, oblique, bold oblique) and the
// advance of each at the type size, from which the stretch to a cell follows.
class FontFaces {
 public:
  FontFaces(const std::string& family, const std::string& path) {
    for (size_t i = 0; i < faces_.size(); ++i) {
      faces_[i] = Load(family, (i & 1) != 0, (i & 2) != 0);
      if (faces_[i] == nullptr) throw PreviewError("cannot write", path, "no font for " + family);
      advances_[i] = Advance(faces_[i]);
    }
  }
  ~FontFaces() {
    for (cairo_font_face_t* face : faces_) {
      if (face != nullptr) cairo_font_face_destroy(face);
    }
  }
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  cairo_font_face_t* face(const Style& style) const { return faces_[Index(style)]; }
  double advance(const Style& style) const { return advances_[Index(style)]; }

 private:
  static size_t Index(const Style& style) {
    return (style.emphasized ? 1 : 0) | (style.italic ? 2 : 0);
  }

  static cairo_font_face_t* Load(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      return nullptr;
    }
    return face;
  }

  static double Advance(cairo_font_face_t* face) {
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, kFontSize, kFontSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, "0", &extents);
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    return extents.x_advance > 0 ? extents.x_advance : kFontSize * 0.6;
  }

  std::array<cairo_font_face_t*, 4> faces_{};
  std::array<double, 4> advances_{};
};

// Shows the run's text in the type face, each character on its cell; gives back
// the glyphs shown, for a second strike.
std::vector<cairo_glyph_t> ShowText(cairo_t* cr, const Run& run, double left, double top,
                                    const FontFaces& fonts) {
  const double cell = run.cell * kPointsPerPosition;
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, kFontSize * cell / fonts.advance(run.style), kFontSize);
  cairo_set_font_face(cr, fonts.face(run.style));
  cairo_set_font_matrix(cr, &matrix);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);

  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  for (size_t i = 0; i < run.text.size(); ++i) {
    std::string character;
    AppendUtf8(run.text[i], character);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(font, left + cell * i, top + kBaseline, character.data(),
                                     static_cast<int>(character.size()), &found, &count, nullptr,
                                     nullptr, nullptr);
    for (int g = 0; g < count; ++g) glyphs.push_back(found[g]);
    cairo_glyph_free(found);
    clusters.push_back({static_cast<int>(character.size()), count});
    utf8 += character;
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(),
                         static_cast<int>(glyphs.size()), clusters.data(),
                         static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  return glyphs;
}

// Shows glyphs that carry no text, so that a search finds the words only once.
void ShowSilently(cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs) {
  const cairo_text_cluster_t silent{0, static_cast<int>(glyphs.size())};
  cairo_show_text_glyphs(cr, "", 0, glyphs.data(), static_cast<int>(glyphs.size()), &silent, 1,
                         cairo_text_cluster_flags_t{});
}

// Shows `glyphs` again, moved by (dx, dy), as a second strike without text.
void StrikeAgain(cairo_t* cr, std::vector<cairo_glyph_t> glyphs, double dx, double dy) {
  for (cairo_glyph_t& glyph : glyphs) {
    glyph.x += dx;
    glyph.y += dy;
  }
  ShowSilently(cr, glyphs);
}

void DrawTypeRun(cairo_t* cr, const PlacedRun& placed, const FontFaces& fonts) {
  const Run& run = placed.run;
  const double left = SheetX(run.x);
  const double top = SheetY(placed);
  cairo_save(cr);
  if (run.style.emphasized || run.style.double_strike) {
    cairo_set_source_rgb(cr, kStruckTwiceInk, kStruckTwiceInk, kStruckTwiceInk);
  }
  if (run.style.underline) {
    cairo_rectangle(cr, left, top + kUnderlineTop, (run.end() - run.x) * kPointsPerPosition,
                    kUnderlineThickness);
    cairo_fill(cr);
  }
  if (!run.blank()) {
    const std::vector<cairo_glyph_t> glyphs = ShowText(cr, run, left, top, fonts);
    if (run.style.emphasized) StrikeAgain(cr, glyphs, kEmphasizedSecondStrike, 0);
    if (run.style.double_strike) StrikeAgain(cr, glyphs, 0, kDoubleStrikeDrop);
  }
  cairo_restore(cr);
}

// Every pass of the head over the run in dots, then its text, invisible, over them.
void DrawDotRun(cairo_t* cr, const PlacedRun& placed, const FontFaces& fonts, DotFonts& dots) {
  const Run& run = placed.run;
  const double left = SheetX(run.x);
  const double top = SheetY(placed);
  const double cell = run.cell * kPointsPerPosition;
  cairo_matrix_t unit;
  cairo_matrix_init_identity(&unit);
  cairo_set_font_face(cr, dots.Face(ShapeOf(run)));
  cairo_set_font_matrix(cr, &unit);
  cairo_save(cr);
  if (run.style.emphasized) {
    cairo_set_source_rgb(cr, kStruckTwiceInk, kStruckTwiceInk, kStruckTwiceInk);
  }
  for (const Dot& pass : Passes(run.style)) {
    std::vector<cairo_glyph_t> glyphs;
    for (size_t i = 0; i < run.text.size(); ++i) {
      const double glyph_x = left + cell * i + pass.x * kPointsPerPosition;
      const double glyph_y = top + pass.y * kPinPitch;
      if (run.text[i] != U' ') glyphs.push_back({run.text[i], glyph_x, glyph_y});
      if (run.style.underline) glyphs.push_back({kUnderlineGlyph, glyph_x, glyph_y});
    }
    if (!glyphs.empty()) ShowSilently(cr, glyphs);
  }
  cairo_restore(cr);
  if (run.blank()) return;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, kInvisible);
  ShowText(cr, run, left, top, fonts);
  cairo_restore(cr);
}

}  // namespace

bool PdfSupported() { return true; }

struct PdfWriter::State {
  State(const std::string& file, const PdfSettings& pdf)
      : to_standard_output(file == "-"),
        path(to_standard_output ? "standard output" : file),
        settings(pdf),
        fonts(pdf.font_family, file) {}

  bool to_standard_output;
  std::string path;               // as an error names it
  std::optional<OutputFile> out;  // the file, unless the PDF goes elsewhere
  PdfSettings settings;
  FontFaces fonts;
  DotFonts dots;
  FileStream stream;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  // Ends the document once; the status of writing it.
  cairo_status_t End() {
    if (surface == nullptr) return CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    surface = nullptr;
    cr = nullptr;
    return status;
  }
};

PdfWriter::PdfWriter(const std::string& path, const PdfSettings& settings)
    : state_(std::make_unique<State>(path, settings)) {
  State& state = *state_;
  if (state.to_standard_output) {
    state.stream.file = stdout;
  } else {
    OutputFile& out = state.out.emplace(path);
    state.stream.write = [&out](std::string_view bytes) { out.Write(bytes); };
  }
  Begin();
}

PdfWriter::PdfWriter(PdfBytes write, const std::string& name, const PdfSettings& settings)
    : state_(std::make_unique<State>(name, settings)) {
  state_->to_standard_output = false;
  state_->path = name;
  state_->stream.write = std::move(write);
  Begin();
}

void PdfWriter::Begin() {
  State& state = *state_;
  const PdfSettings& settings = state.settings;
  state.surface = cairo_pdf_surface_create_for_stream(
      WriteToFile, &state.stream, SheetWidthPoints(), kDefaultFormLines * kPointsPerLine);
  cairo_pdf_surface_set_metadata(state.surface, CAIRO_PDF_METADATA_TITLE, settings.title.c_str());
  cairo_pdf_surface_set_metadata(state.surface, CAIRO_PDF_METADATA_CREATOR,
                                 settings.creator.c_str());
  if (!settings.creation_date.empty()) {
    cairo_pdf_surface_set_metadata(state.surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                   settings.creation_date.c_str());
  }
  state.cr = cairo_create(state.surface);
}

PdfWriter::~PdfWriter() { state_->End(); }

void PdfWriter::TakeSheet(const Sheet& sheet) {
  State& state = *state_;
  cairo_t* cr = state.cr;
  cairo_save(cr);
  if (state.settings.pages_follow_forms) {
    cairo_pdf_surface_set_size(state.surface, SheetWidthPoints(), SheetHeightPoints(sheet));
  } else {
    const PaperSize paper = PaperPoints(state.settings.paper);
    const SheetOnPaper placed = PlaceOnPaper(sheet, state.settings.paper);
    cairo_pdf_surface_set_size(state.surface, paper.width, paper.height);
    cairo_translate(cr, placed.left, 0);
    cairo_scale(cr, placed.scale, placed.scale);
  }
  cairo_set_source_rgb(cr, kInk, kInk, kInk);
  for (const PlacedRun& placed : sheet.runs) {
    if (state.settings.look == Look::kDots) {
      DrawDotRun(cr, placed, state.fonts, state.dots);
    } else {
      DrawTypeRun(cr, placed, state.fonts);
    }
  }
  cairo_show_page(cr);
  cairo_restore(cr);
  // A write that failed ends the document early rather than at its end.
  if (state.stream.thrown) std::rethrow_exception(state.stream.thrown);
  if (state.stream.error != 0)
    throw PreviewError("cannot write", state.path, std::strerror(state.stream.error));
}

void PdfWriter::Finish() {
  State& state = *state_;
  const cairo_status_t status = state.End();
  if (state.stream.thrown) std::rethrow_exception(state.stream.thrown);
  const bool closed = state.stream.file == nullptr || std::fflush(state.stream.file) == 0;
  if (state.stream.error != 0)
    throw PreviewError("cannot write", state.path, std::strerror(state.stream.error));
  if (status != CAIRO_STATUS_SUCCESS) {
    throw PreviewError("cannot write", state.path, cairo_status_to_string(status));
  }
  if (!closed) throw PreviewError("cannot write", state.path, std::strerror(errno));
}

OutputFile* PdfWriter::file() { return state_->out ? &*state_->out : nullptr; }

void WritePdf(const std::vector<Sheet>& sheets, const std::string& path,
              const PdfSettings& settings) {
  PdfWriter writer(path, settings);
  for (const Sheet& sheet : sheets) writer.TakeSheet(sheet);
  writer.Finish();
  CommitFiles(writer.file());
}

void ReleasePdfResources() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace listovane::preview
