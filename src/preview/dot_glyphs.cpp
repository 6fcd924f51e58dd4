// Look-up of the dot look's glyphs; the table itself is generated data.
#include "preview/dot_glyphs.h"

#include <algorithm>

#include "preview/text_encoding.h"

namespace listovane::preview {

const DotGlyph& FindDotGlyph(char32_t character) {
  const auto by_character = [](const DotGlyph& glyph, char32_t wanted) {
    return glyph.character < wanted;
  };
  auto found = std::lower_bound(kDotGlyphs.begin(), kDotGlyphs.end(), character, by_character);
  if (found == kDotGlyphs.end() || found->character != character) {
    found =
        std::lower_bound(kDotGlyphs.begin(), kDotGlyphs.end(), kReplacementCharacter, by_character);
  }
  return *found;
}

}  // namespace listovane::preview
