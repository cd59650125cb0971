// The game's own angular lettering: capitals and digits drawn as thick strokes on a
// grid four units wide (the I none) and six units high, with chamfered corners.
#pragma once

#include <string_view>

#include "strokes.h"

namespace datagen {

struct TextStyle {
  float unit_x = 1, unit_y = 1;  // pixels per grid unit across and down
  float half_width = 1;          // half the stroke width, in pixels
  float gap = 2;                 // grid units between glyphs
  float slant = 0;               // rightward lean of the top, in grid units per unit of height
};

// The strokes of text with its top-left grid corner at (left, top).
StrokeShape LayOutText(std::string_view text, float left, float top, const TextStyle& style);
// Distance in pixels from the first glyph's grid left to the last glyph's grid right.
float TextWidth(std::string_view text, const TextStyle& style);
// Width in pixels the slanted text covers: its TextWidth plus the lean of its top.
float SlantedTextWidth(std::string_view text, const TextStyle& style);

}  // namespace datagen
