// One face at one size and style, turned into anti-aliased coverage maps by
// FreeType: synthetic bold and slant where the face has none, and the
// baseline rotated by the escapement.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/font_match.h"

namespace platform::gdi {

struct Glyph {
  int left = 0;  // first column, relative to the pen on the baseline
  int top = 0;   // first row, relative to the pen (negative above the baseline)
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
  int advance = 0;                // pixels along the baseline to the next pen position
};

struct FontMetrics {
  int cell_height = 0;
  int ascent = 0;            // top of the cell to the baseline
  int underline_offset = 0;  // baseline to the top of the underline, downward
  int underline_thickness = 1;
};

struct GlyphStyle {
  int height = 0;  // as in FontDescription
  bool embolden = false;
  bool slant = false;
  int escapement = 0;  // tenths of a degree, 0..3599
};

class GlyphRenderer {
 public:
  static std::unique_ptr<GlyphRenderer> Open(const FaceChoice& face,
                                             const GlyphStyle& style);  // null when the file fails
  ~GlyphRenderer();

  const FontMetrics& Metrics() const { return metrics_; }
  Glyph Render(char32_t code);  // an empty map with an advance when the face cannot draw it

 private:
  struct Face;
  GlyphRenderer() = default;

  std::unique_ptr<Face> face_;
  FontMetrics metrics_;
};

}  // namespace platform::gdi
