// The font lookup through fontconfig, as the PDF writer's regular face is found.
#include "preview/font_check.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>

namespace listovane::preview {

namespace {

// The generic family that fontconfig resolves to the preferred monospaced face.
constexpr const char* kGenericMonospace = "monospace";

// Whether the face has every printable ASCII character and all advance alike, as
// the columns of a listing need.
bool SameAdvances(FcPattern* pattern) {
  FcCharSet* characters = nullptr;
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
  for (FcChar32 c = '!'; c <= '~'; ++c) {
    if (FcCharSetHasChar(characters, c) == FcFalse) return false;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  cairo_matrix_t size;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&size, 10, 10);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &size, &identity, options);
  bool same = cairo_scaled_font_status(font) == CAIRO_STATUS_SUCCESS;
  double first = 0;
  for (char c = '!'; same && c <= '~'; ++c) {
    const char text[2] = {c, '\0'};
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, text, &extents);
    if (c == '!') first = extents.x_advance;
    same = first > 0 && std::abs(extents.x_advance - first) < 0.01;
  }
  cairo_scaled_font_destroy(font);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  return same;
}

// Monospaced by fontconfig's spacing or, where fontconfig does not say (it leaves
// out faces with a few glyphs of other widths), by the advances.
bool Monospaced(FcPattern* pattern) {
  int spacing = FC_PROPORTIONAL;
  if (FcPatternGetInteger(pattern, FC_SPACING, 0, &spacing) == FcResultMatch) {
    return spacing >= FC_DUAL;
  }
  return SameAdvances(pattern);
}

// Whether one of the family names of `pattern` (a face may carry several, one per
// language) is `family`, ignoring case as fontconfig does.
bool NamesFamily(FcPattern* pattern, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
      return true;
    }
  }
  return false;
}

// The families with a monospaced face, each family's faces judged by its first.
std::vector<std::string> MonospacedFamilies() {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_CHARSET, FC_FILE, FC_INDEX, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::map<std::string, bool> families;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
    const std::string family = reinterpret_cast<const char*>(name);
    if (!families.contains(family)) families[family] = Monospaced(fonts->fonts[i]);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<std::string> monospaced;
  for (const auto& [family, mono] : families) {
    if (mono) monospaced.push_back(family);
  }
  return monospaced;
}

}  // namespace

FontLookup LookUpFont(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);

  FontLookup lookup;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    lookup.matched_family = reinterpret_cast<const char*>(name);
  }
  const bool generic = FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(family.c_str()),
                                          reinterpret_cast<const FcChar8*>(kGenericMonospace)) == 0;
  if (match == nullptr || lookup.matched_family.empty() ||
      (!generic && !NamesFamily(match, family))) {
    lookup.match = FontMatch::kOtherFamily;
  } else if (!Monospaced(match)) {
    lookup.match = FontMatch::kProportional;
  }
  if (match != nullptr) FcPatternDestroy(match);
  if (lookup.match != FontMatch::kMonospaced) lookup.monospaced_families = MonospacedFamilies();
  return lookup;
}

}  // namespace listovane::preview
